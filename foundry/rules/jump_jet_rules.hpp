#pragma once
// Jump jets: one slot each, weight by the mech's weight class; jump_mp is their number.

#include <cstdint>

#include "foundry/state/design_state.hpp"

namespace foundry {

// 0.5 ton below 60 tons, 1 ton from 60 to 89, 2 tons from 90.
float jump_jet_weight(std::int16_t tonnage);

// Most jets the walking MP, `crits_free` and `tons_free` allow (0 at the least).
std::int16_t jump_jets_for(const Choices& chosen, float tons_free, std::int16_t crits_free);

}  // namespace foundry
