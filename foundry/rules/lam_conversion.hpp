#pragma once
#include "foundry/state/design_state.hpp"

namespace foundry {

// Fits a LAM conversion (a tenth of the mech's weight, no critical slots) or takes a fitted
// one off again. Only mechs under 60 tons with jump jets qualify, and the conversion must fit
// into the tonnage left. Returns whether the design changed.
bool toggle_lam_conversion(DesignState& design);

}  // namespace foundry
