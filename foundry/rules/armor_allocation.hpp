#pragma once
#include "foundry/state/design_vocabulary.hpp"

namespace foundry {

// The spread of `armor_factor` points, capped at `max_armor`, over the eleven locations.
ArmorSpread spread_armor(float armor_factor, float max_armor);

}  // namespace foundry
