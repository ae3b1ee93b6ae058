#pragma once
#include "foundry/state/design_state.hpp"

namespace foundry {

// The spread of `armor_factor` points, capped at `max_armor`, over the eleven locations.
ArmorSpread spread_armor(float armor_factor, float max_armor);

// Stores spread_armor of the design's armor_factor and max_armor in its locations.
void allocate_armor(DesignState& design);

}  // namespace foundry
