#pragma once
// The figures of a design, from the one pure pass over its choices and tables, each with the
// parts it is made of: the main screen, the record sheet, the lists and the breakdown read
// them from here.

#include <cstdint>
#include <string>
#include <vector>

#include "foundry/rules/cost_and_value.hpp"
#include "foundry/state/design_state.hpp"

namespace foundry {

// What one part of the mech weighs and how many critical slots it takes.
struct Part {
    std::string name;
    float tons = 0;
    std::int16_t slots = 0;
    bool operator==(const Part&) const = default;
};

// The armor points bought, the most the tonnage allows, and those placed and where.
struct ArmorFigures {
    float bought = 0;
    float maximum = 0;
    std::int16_t placed = 0;
    ArmorSpread by_location;
};

// With the cost, the combat value and the weapon totals of cost_and_value.
struct DesignFigures : CostAndValue {
    // The tonnage's column of the structure table and its most armor points; as the design
    // holds them when no column matches.
    std::int16_t tonnage_class = 0;
    float max_armor = 0;

    // The tonnage and the critical slots, and what the parts leave of them. The parts come
    // in a fixed order (structure, engine, gyro, cockpit, heat sinks beyond the free ten,
    // jump jets, armor, LAM conversion), then each mounted item in slot order.
    std::vector<Part> parts;
    float tons_left = 0;
    std::int16_t slots_left = 0;

    // The heat the sinks carry off, against the weapon heat.
    std::int16_t heat_dissipation = 0;

    ArmorFigures armor;
};

// Works every figure out from scratch; the design does not change.
DesignFigures design_figures(const DesignState& design);

// The figures that follow from the design's choices, which the main screen shows and the
// record sheet prints.
struct DerivedFigures {
    // The tonnage's column of the structure table and its most armor points; as the design
    // holds them when no column matches.
    std::int16_t tonnage_class = 0;
    float max_armor = 0;
    std::int16_t combat_value = 0;
    double construction_cost = 0;
    std::int16_t weapon_heat = 0;
    std::int16_t weapon_damage = 0;
};

// Works the figures out from scratch.
DerivedFigures compute_derived_figures(const DesignState& design);

// Stores compute_derived_figures in the design. The main screen does so each time it shows
// the design and --print before it writes PRINT.FIL; the weapon totals are read from the
// design as that last update left them (the record sheet prints those), while the cost and
// value are worked out afresh wherever they are shown.
void update_derived_figures(DesignState& design);

}  // namespace foundry
