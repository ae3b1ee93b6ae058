#pragma once
#include <cstdint>
#include <optional>

#include "foundry/state/design_state.hpp"

namespace foundry {

// The most armor points of the tonnage's column of the structure table; none when no column
// matches the tonnage.
std::optional<float> max_armor_of(const DesignState& design);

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
