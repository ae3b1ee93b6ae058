#include "foundry/rules/heat_sink_rules.hpp"

#include <algorithm>
#include <cmath>

#include "foundry/rules/rounding.hpp"

namespace foundry {

float spare_engine_places(const DesignState& design) {
    return design.engine_sink_case == 3 ? design.engine_sink_difference : 0.0f;
}

std::int16_t sinks_outside_engine(const DesignState& design) {
    const float outside = static_cast<float>(design.extra_heat_sinks) - spare_engine_places(design);
    return outside < 0 ? std::int16_t{0} : to_int16(outside);
}

std::int16_t slots_per_sink(const DesignState& design) {
    if (design.heat_sink_type != " DOUBLE") return 1;
    return design.tech_base == "CLAN" ? 2 : 3;
}

void give_back_heat_sinks(DesignState& design) {
    design.crits_remaining = static_cast<std::int16_t>(
        design.crits_remaining + sinks_outside_engine(design) * slots_per_sink(design));
    design.tonnage_remaining += static_cast<float>(design.extra_heat_sinks);
    design.heat_sinks = 10;
    design.extra_heat_sinks = 0;
}

std::int16_t heat_sink_maximum(const DesignState& design) {
    // Whole heat sinks only: the slots left over from the division hold none.
    const int sinks_in_slots = design.crits_remaining / slots_per_sink(design);
    const float capacity = static_cast<float>(sinks_in_slots) + spare_engine_places(design);
    const double maximum = std::floor(std::min(design.tonnage_remaining, capacity));
    return maximum < 0 ? std::int16_t{0} : to_int16(maximum);
}

void commit_heat_sinks(DesignState& design) {
    design.crits_remaining = static_cast<std::int16_t>(
        design.crits_remaining - sinks_outside_engine(design) * slots_per_sink(design));
    design.tonnage_remaining -= static_cast<float>(design.extra_heat_sinks);
    design.heat_sinks = static_cast<std::int16_t>(design.heat_sinks + design.extra_heat_sinks);
}

}  // namespace foundry
