#pragma once
// Added heat sinks: each weighs a ton; those the engine cannot hold take slots.

#include <cstdint>

#include "foundry/rules/engine_rules.hpp"
#include "foundry/state/design_state.hpp"

namespace foundry {

// Heat sinks beyond the ten free ones that the engine holds without slots.
float spare_engine_places(const EngineSinkPlaces& places);

// How many of `extra_heat_sinks` sit outside the engine.
std::int16_t sinks_outside_engine(const EngineSinkPlaces& places, std::int16_t extra_heat_sinks);

// Critical slots per heat sink outside the engine: 1 single, 2 clan double, 3 other double.
std::int16_t slots_per_sink(const Choices& chosen);

// Most heat sinks `tons_free` and `crits_free` allow (0 when they have gone below nothing).
std::int16_t heat_sinks_for(const Choices& chosen, const EngineSinkPlaces& places, float tons_free,
                            std::int16_t crits_free);

}  // namespace foundry
