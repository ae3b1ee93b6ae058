#pragma once
// The engine, gyro and movement figures that follow from the walking speed.

#include <cstdint>

#include "foundry/state/design_state.hpp"

namespace foundry {

// What an engine of one rating weighs and takes, and whether it fits with gyro and cockpit.
struct EngineFigures {
    float table_tons = 0;   // the engine table's weight, or the previous one when not listed
    float engine_tons = 0;  // 0 when engine, gyro and cockpit do not fit
    float gyro_tons = 0;
    std::int16_t engine_crits = 0;
    bool too_heavy = false;
};

// The figures of `rating` on this design; `previous_table_tons` stands for a rating the
// engine table does not list.
EngineFigures engine_figures(const DesignState& design, float rating, float previous_table_tons);

// Gyro weight by rating: 1 to 4 tons up to rating 400, a hundredth of the rating above.
float gyro_weight(float rating);

// The fastest walking speed whose engine, gyro and cockpit fit, at most rating 400 (0 when
// none fits). The search runs speed by speed from 1; `table_tons` receives the weight of the
// last listed rating it met.
int maximum_walk_speed(const DesignState& design, float& table_tons);

// Settles walk_mp, its engine figures, the running speed and the engine's heat-sink places
// and charges engine, gyro, cockpit and the free sinks outside the engine.
void settle_speed(DesignState& design, std::int16_t walk_mp, const EngineFigures& engine);

}  // namespace foundry
