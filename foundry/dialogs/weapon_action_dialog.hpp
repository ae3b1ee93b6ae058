#pragma once
#include <optional>

#include "platform/forms/forms.hpp"

namespace foundry {

// Which equipment list the chooser opens.
enum class WeaponAction { Add, Remove };

// The add/remove chooser (SEL_WEAPONS). Builds the form afresh, shows it modally and returns
// the list chosen; none when Escape closed it.
std::optional<WeaponAction> show_weapon_action_dialog(forms::Ui& ui);

}  // namespace foundry
