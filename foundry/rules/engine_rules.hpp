#pragma once
// The engine, gyro and movement figures that follow from the walking speed.

#include <cstdint>

#include "foundry/state/design_state.hpp"

namespace foundry {

// What an engine of one rating weighs and takes.
struct EngineFigures {
    float table_tons = 0;  // the engine table's weight, or the previous one when not listed
    float engine_tons = 0;
    float gyro_tons = 0;
    std::int16_t engine_crits = 0;
};

// The figures of `rating` on this design; `previous_table_tons` stands for a rating the
// engine table does not list.
EngineFigures engine_figures(const DesignState& design, float rating, float previous_table_tons);

// The figures of `rating` on this design with the engine table's weight already found.
EngineFigures engine_figures_of_weight(const DesignState& design, float rating, float table_tons);

// Whether engine, gyro and cockpit fit into `tons_free`.
bool engine_fits(const EngineFigures& engine, float tons_free);

// Gyro weight by rating: 1 to 4 tons up to rating 400, a hundredth of the rating above.
float gyro_weight(float rating);

// The fastest walking speed whose engine, gyro and cockpit fit into `tons_free`, at most
// rating 400 (0 when none fits). The search runs speed by speed from 1; `table_tons` receives
// the weight of the last listed rating it met.
int maximum_walk_speed(const DesignState& design, float tons_free, float& table_tons);

// How many heat sinks an engine of `rating` holds (a rating of 25 each) against the ten free
// ones, and the difference: the free sinks it cannot hold, or the places it has left.
struct EngineSinkPlaces {
    EngineSinkCase sink_case = EngineSinkCase::Unset;
    float difference = 0;
};
EngineSinkPlaces engine_sink_places(float rating);

// Half a running point counts as a whole one.
float running_speed(std::int16_t walk_mp);

}  // namespace foundry
