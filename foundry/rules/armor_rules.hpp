#pragma once
// Armor type and tonnage: half-ton steps, 16 points a ton times the type's multiplier.

#include <cstdint>

#include "foundry/state/design_state.hpp"

namespace foundry {

// Points per ton against standard armor: ferro-fibrous 1.2 clan, 1.12 inner sphere.
float armor_multiplier_of(ArmorType type, TechBase base);

// Critical slots the armor takes: ferro-fibrous 7 clan, 14 inner sphere; none for standard.
std::int16_t armor_crits_of(ArmorType type, TechBase base);

// Whole armor points of `tons` at `multiplier`.
float armor_points(float multiplier, float tons);

// Most half tons worth buying at `multiplier`: the fewest that reach `max_armor`, bounded by
// `tons_free`; never below 0.
std::int16_t armor_half_tons_for(float multiplier, float max_armor, float tons_free);

}  // namespace foundry
