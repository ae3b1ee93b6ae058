#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundry/state/design_state.hpp"

namespace foundry {

// The tonnage's column of the structure table: its number, its internal structure points
// and the most armor points they allow.
struct StructureColumn {
    std::int16_t tonnage_class = 0;
    float structure_points = 0;
    float max_armor = 0;
};

// The column whose tonnage is the design's; none when no column matches.
std::optional<StructureColumn> structure_column_of(const DesignState& design);

// The most armor points of the tonnage's column of the structure table; none when no column
// matches the tonnage.
std::optional<float> max_armor_of(const DesignState& design);

// One term of a figure's sum, in the order the rule adds it; a rounding of the sum is a term
// of its own. Added up in order, as doubles, the terms give the figure exactly.
struct Term {
    std::string name;
    double amount = 0;
    bool operator==(const Term&) const = default;
};

// The construction cost and the combat value, term by term, and the mounted equipment's
// summed heat and damage.
struct CostAndValue {
    double construction_cost = 0;
    std::vector<Term> cost_terms;
    std::int16_t combat_value = 0;
    std::vector<Term> value_terms;
    std::int16_t weapon_heat = 0;
    std::int16_t weapon_damage = 0;
};

// Works cost and value out from scratch; `structure_points` and `max_armor` are those of the
// tonnage's column (no points when none matches).
CostAndValue cost_and_value(const DesignState& design, float structure_points, float max_armor);

}  // namespace foundry
