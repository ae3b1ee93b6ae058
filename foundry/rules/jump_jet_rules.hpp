#pragma once
// Jump jets: one slot each, weight by the mech's weight class; jump_mp is their number.

#include <cstdint>

#include "foundry/state/design_state.hpp"

namespace foundry {

// 0.5 ton below 60 tons, 1 ton from 60 to 89, 2 tons from 90.
float jump_jet_weight(std::int16_t tonnage);

// Gives back the previous jets' tons and slots; the design has no jets after.
void give_back_jump_jets(DesignState& design);

// Most jets the walking MP, the slots left and the tons left allow (0 at the least).
std::int16_t jump_jet_maximum(const DesignState& design);

// Charges the chosen jump_mp; choosing none also takes off a LAM conversion.
void commit_jump_jets(DesignState& design);

}  // namespace foundry
