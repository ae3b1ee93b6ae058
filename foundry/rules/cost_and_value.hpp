#pragma once
#include <optional>

#include "foundry/state/design_state.hpp"

namespace foundry {

// Finds the tonnage's column of the structure table: sets tonnage_class and max_armor and
// returns the total internal structure points; 0 (fields unchanged) when none matches.
float lookup_structure(DesignState& design);

// The max_armor lookup_structure would set; none when no column matches the tonnage.
std::optional<float> max_armor_of(const DesignState& design);

// Recomputes combat_value, construction_cost, weapon_heat and weapon_damage from scratch.
void compute_cost_and_value(DesignState& design);

}  // namespace foundry
