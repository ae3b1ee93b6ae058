#pragma once
#include <optional>

#include "foundry/state/design_state.hpp"
#include "platform/forms/forms.hpp"

namespace foundry {

// Armor type (ARMOR_T_SELECT). Builds the form afresh, shows it modally with the focus on
// the `current` type and returns the type chosen, which the armor tonnage dialog commits
// with its tons; none when Escape closed it.
std::optional<ArmorType> show_armor_type_dialog(forms::Ui& ui, ArmorType current);

}  // namespace foundry
