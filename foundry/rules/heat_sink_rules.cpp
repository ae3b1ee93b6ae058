/*
 * Splits added heat sinks between the engine's spare places and the critical slots, and finds how
 * many the free tons and slots allow; the spare places enter both sums.
 */
#include "foundry/rules/heat_sink_rules.hpp"

#include <algorithm>
#include <cmath>

#include "foundry/rules/rounding.hpp"

namespace foundry {

float spare_engine_places(const EngineSinkPlaces& places) {
    return places.sink_case == EngineSinkCase::HoldsMore ? places.difference : 0.0f;
}

std::int16_t sinks_outside_engine(const EngineSinkPlaces& places, std::int16_t extra_heat_sinks) {
    const float outside = static_cast<float>(extra_heat_sinks) - spare_engine_places(places);
    return outside < 0 ? std::int16_t{0} : to_int16(outside);
}

std::int16_t slots_per_sink(const Choices& chosen) {
    if (chosen.heat_sink_type != HeatSinkType::Double) return 1;
    return chosen.tech_base == TechBase::Clan ? 2 : 3;
}

std::int16_t heat_sinks_for(const Choices& chosen, const EngineSinkPlaces& places, float tons_free,
                            std::int16_t crits_free) {
    // Whole heat sinks only: the slots left over from the division hold none.
    const int sinks_in_slots = crits_free / slots_per_sink(chosen);
    // With 7 free slots, clan double sinks give 7 / 2 = 3, and 2 spare engine places raise that to
    // 5. If 4.5 tons are free, the floor of the smaller figure gives 4.
    const float capacity = static_cast<float>(sinks_in_slots) + spare_engine_places(places);
    const double maximum = std::floor(std::min(tons_free, capacity));
    return maximum < 0 ? std::int16_t{0} : to_int16(maximum);
}

}  // namespace foundry
