#pragma once
#include "foundry/state/design_state.hpp"

namespace foundry {

// Spreads armor_factor (capped at max_armor) over the eleven armor locations.
void allocate_armor(DesignState& design);

}  // namespace foundry
