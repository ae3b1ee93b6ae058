#pragma once
#include "foundry/design_file/design_file.hpp"
#include "foundry/state/design_state.hpp"
#include "platform/forms/forms.hpp"

namespace foundry {

// Weight selection (WEIGHT_MECH). Builds the form afresh, shows it modally and
// returns the weight committed.
design_file::Weight show_weight_dialog(forms::Ui& ui, DesignState& design);

}  // namespace foundry
