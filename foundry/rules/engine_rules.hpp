#pragma once
// The engine, gyro and movement figures that follow from the walking speed.

#include <filesystem>

#include "foundry/state/design_state.hpp"

namespace foundry {

// Looks engine_rating up in the engine table (a rating not listed keeps the last weight
// found), halves it for an XL engine and sets engine_crits and engine_too_heavy.
void engine_for_rating(DesignState& design);

// Gyro weight from the rating; when engine, gyro and cockpit do not fit into the tonnage
// left, engine_too_heavy is set and engine_tons cleared.
void gyro_and_fit(DesignState& design);

// The fastest walking speed whose engine, gyro and cockpit fit, at most rating 400. Leaves
// the engine fields holding the figures of the first speed that failed.
int maximum_walk_speed(DesignState& design);

// The speed dialog's scroll bar moved to `walk_mp`: rating and engine figures follow.
void choose_walk_speed(DesignState& design, int walk_mp);

// OK on the speed dialog: settles the engine's heat-sink places, writes the difference to
// `error_file`, and charges engine, gyro and cockpit to the budgets with the running speed.
// The engine figures are those the last choose_walk_speed left.
void commit_speed(DesignState& design, const std::filesystem::path& error_file = "ERROR.DAT");

}  // namespace foundry
