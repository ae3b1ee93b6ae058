#pragma once
#include "foundry/state/design_state.hpp"
#include "platform/forms.hpp"

namespace foundry {

// Weapon removal (REMOVE_WEAP). Builds the form afresh and shows it modally.
void show_remove_weap(forms::Ui& ui, DesignState& design);

}  // namespace foundry
