#pragma once
#include "foundry/state/design_state.hpp"

namespace foundry {

// Heat each sink takes away: 2 for double heat sinks, 1 for single ones.
void set_sink_dissipation(DesignState& design);

// Charges the internal structure's weight, and endo steel's critical slots, to the budgets.
void charge_structure(DesignState& design);

}  // namespace foundry
