#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundry/state/design_state.hpp"

namespace foundry {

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

// The derived figures that cost and value are worked out from, besides the choices.
struct PricedFigures {
    float structure_points = 0;  // of the tonnage's column; none when no column matches
    float max_armor = 0;
    float engine_rating = 0;
    float gyro_tons = 0;
    std::int16_t heat_sinks = 0;
    float armor_tons = 0;
    float armor_factor = 0;
};

// Works cost and value out from scratch.
CostAndValue cost_and_value(const Choices& chosen, const PricedFigures& figures);

}  // namespace foundry
