#pragma once
// Added heat sinks: each weighs a ton; those the engine cannot hold take slots.

#include <cstdint>

#include "foundry/state/design_state.hpp"

namespace foundry {

// Heat sinks beyond the ten free ones that the engine holds without slots (engine case 3).
float spare_engine_places(const DesignState& design);

// How many of the current extra_heat_sinks sit outside the engine.
std::int16_t sinks_outside_engine(const DesignState& design);

// Critical slots per heat sink outside the engine: 1 single, 2 clan double, 3 other double.
std::int16_t slots_per_sink(const DesignState& design);

// Gives back the previous addition's tons and slots; the design holds ten heat sinks after.
void give_back_heat_sinks(DesignState& design);

// Most heat sinks the tons and slots left allow (0 when they have gone below nothing).
std::int16_t heat_sink_maximum(const DesignState& design);

// Charges the chosen extra_heat_sinks and counts them into heat_sinks.
void commit_heat_sinks(DesignState& design);

}  // namespace foundry
