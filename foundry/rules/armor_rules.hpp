#pragma once
// Armor type and tonnage: half-ton steps, 16 points a ton times the type's multiplier.

#include <cstdint>

#include "foundry/state/design_state.hpp"

namespace foundry {

// The armor type buttons: the previous type's slots come back, the new type's are charged.
void choose_ferro_fibrous(DesignState& design);
void choose_standard_armor(DesignState& design);

// Gives back the previous armor tonnage; the tonnage is then chosen anew from 0.
void give_back_armor_tons(DesignState& design);

// Whole armor points of `tons` of the current armor type.
float armor_points(const DesignState& design, float tons);

// Most half tons worth buying: the fewest that reach max_armor (recomputed here), bounded
// by the tons left; never below 0.
std::int16_t armor_scroll_maximum(DesignState& design);

// Charges armor_tons, turns it into armor_factor and spreads the points over the locations.
void commit_armor(DesignState& design);

}  // namespace foundry
