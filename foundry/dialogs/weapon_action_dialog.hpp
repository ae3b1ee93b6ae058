#pragma once
#include "foundry/state/design_state.hpp"
#include "platform/forms.hpp"

namespace foundry {

// The add/remove chooser (SEL_WEAPONS). Builds the form afresh and shows it modally.
void show_weapon_action_dialog(forms::Ui& ui, DesignState& design);

}  // namespace foundry
