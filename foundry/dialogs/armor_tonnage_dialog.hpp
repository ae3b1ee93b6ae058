#pragma once
#include <optional>

#include "foundry/design_file/design_file.hpp"
#include "foundry/state/design_state.hpp"
#include "platform/forms/forms.hpp"

namespace foundry {

// Armor tonnage (ARMOR_TN_SELECT) for armor of `type`; OK commits the type and the tons.
// Builds the form afresh, shows it modally and returns the armor committed; none when
// Escape closed it.
std::optional<design_file::Armor> show_armor_tonnage_dialog(forms::Ui& ui, DesignState& design,
                                                            ArmorType type);

}  // namespace foundry
