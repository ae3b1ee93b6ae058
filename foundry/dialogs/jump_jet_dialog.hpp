#pragma once
#include "foundry/state/design_state.hpp"
#include "platform/forms.hpp"

namespace foundry {

// Jump jets (JUMP_SELECT). Builds the form afresh and shows it modally.
void show_jump_jet_dialog(forms::Ui& ui, DesignState& design);

}  // namespace foundry
