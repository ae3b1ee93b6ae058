#pragma once

#include "platform/forms/forms.hpp"

namespace foundry {

// The credits screen (CR_DISP_FRM); fills its list from CREDIT.CLP. Builds the form afresh and
// shows it modally.
void show_credits(forms::Ui& ui);

}  // namespace foundry
