#pragma once
#include "foundry/state/design_state.hpp"
#include "platform/forms.hpp"

namespace foundry {

// Walking speed selection (SPEED_SELECT). Builds the form afresh and shows it modally.
void show_speed_dialog(forms::Ui& ui, DesignState& design);

}  // namespace foundry
