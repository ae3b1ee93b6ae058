#pragma once
// The main screen's composed texts: the five location lines and the weapon list entries.

#include <array>
#include <string>

#include "foundry/rules/design_figures.hpp"
#include "foundry/state/design_state.hpp"

namespace foundry {

// HEAD, CENTER TORSO, RT/LT TORSO, RT/LT ARM, RT/LT LEG: structure points of the column
// tonnage_class, then the armor points (front/rear for the torsos).
std::array<std::string, 5> location_lines(const LoadedTables& tables, const DesignFigures& figures);

// The list entry of a mounted slot: name cut or padded to 15, tons, slots, heat, damage.
std::string weapon_list_entry(const Choices& chosen, int slot);

}  // namespace foundry
