#pragma once
// What the technology choices decide: the internal structure and the heat a sink takes away.

#include <cstdint>

#include "foundry/state/design_state.hpp"

namespace foundry {

// Heat each sink takes away: 2 for double heat sinks, 1 for single ones; none before the
// technology is chosen.
std::int16_t sink_dissipation(const Choices& chosen);

// The internal structure's weight (a tenth of the mech's, half that for endo steel) and
// endo steel's critical slots; none before the technology is chosen.
float structure_tons(const Choices& chosen);
std::int16_t structure_crits(const Choices& chosen);

}  // namespace foundry
