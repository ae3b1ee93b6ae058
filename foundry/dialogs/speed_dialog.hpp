#pragma once
#include "foundry/design_file/design_file.hpp"
#include "foundry/state/design_state.hpp"
#include "platform/forms/forms.hpp"

namespace foundry {

// Walking speed selection (SPEED_SELECT). Builds the form afresh, shows it
// modally and returns the speed committed.
design_file::Walk show_speed_dialog(forms::Ui& ui, DesignState& design);

}  // namespace foundry
