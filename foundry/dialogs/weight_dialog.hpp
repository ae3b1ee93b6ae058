#pragma once
#include "foundry/state/design_state.hpp"
#include "platform/forms.hpp"

namespace foundry {

// Weight selection (WEIGHT_MECH). Builds the form afresh and shows it modally.
void show_weight_dialog(forms::Ui& ui, DesignState& design);

}  // namespace foundry
