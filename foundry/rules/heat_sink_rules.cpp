/*
 * Works out how many heat sinks a design can add, how many of them need slots, and how much heat
 * the sinks carry off. Spare places in the engine are counted first, and only the sinks beyond
 * them cost slots.
 */
#include "foundry/rules/heat_sink_rules.hpp"

#include <algorithm>
#include <cmath>

#include "foundry/rules/rounding.hpp"

namespace foundry {

float spare_engine_places(const DesignState& design) {
    return design.engine_sink_case == EngineSinkCase::HoldsMore ? design.engine_sink_difference
                                                                : 0.0f;
}

// With 2 spare places, 5 extra sinks leave 3 outside; 1 extra sink gives -1, which becomes 0.
std::int16_t sinks_outside_engine(const DesignState& design, std::int16_t extra_heat_sinks) {
    const float outside = static_cast<float>(extra_heat_sinks) - spare_engine_places(design);
    return outside < 0 ? std::int16_t{0} : to_int16(outside);
}

std::int16_t slots_per_sink(const DesignState& design) {
    if (design.heat_sink_type != HeatSinkType::Double) return 1;
    return design.tech_base == TechBase::Clan ? 2 : 3;
}

std::int16_t heat_dissipation(const DesignState& design) {
    return static_cast<std::int16_t>(design.heat_sinks * design.sink_dissipation);
}

// With 6.5 tons, 10 slots, clan doubles and 2 spare places, the slots hold 10 / 2 = 5, the
// capacity is 7, and the tonnage limits the result to 6.
std::int16_t heat_sinks_for(const DesignState& design, float tons_free, std::int16_t crits_free) {
    // Whole heat sinks only: the slots left over from the division hold none.
    const int sinks_in_slots = crits_free / slots_per_sink(design);
    const float capacity = static_cast<float>(sinks_in_slots) + spare_engine_places(design);
    const double maximum = std::floor(std::min(tons_free, capacity));
    return maximum < 0 ? std::int16_t{0} : to_int16(maximum);
}

}  // namespace foundry
