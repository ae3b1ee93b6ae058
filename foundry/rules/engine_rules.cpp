/*
 * Finds the engine and gyro that a walking speed calls for, searches for the fastest speed that
 * fits, and charges a chosen speed to the design. The rating, walking speed times tonnage, drives
 * all of it. engine_figures only reads the design, so the search can try speeds freely;
 * settle_speed alone writes. The table weight is handed from one try to the next, as the fallback
 * for ratings the table lacks.
 */
#include "foundry/rules/engine_rules.hpp"

#include <cmath>

#include "foundry/rules/rounding.hpp"

namespace foundry {

namespace {

constexpr float highest_rating = 400.0f;

}  // namespace

// Each started 100 of rating costs a ton: 225 gives 3. Above 400 the plain quotient is returned,
// which the speed search meets when it steps past the highest rating.
float gyro_weight(float rating) {
    const float g = rating / 100.0f;
    if (g <= 1.0f) return 1;
    if (g <= 2.0f) return 2;
    if (g <= 3.0f) return 3;
    if (g <= 4.0f) return 4;
    return g;
}

EngineFigures engine_figures(const DesignState& design, float rating, float previous_table_tons) {
    EngineFigures e;
    e.table_tons = previous_table_tons;
    for (int entry = 1; entry <= engine_entries; ++entry) {
        // Exact comparison works because the callers' ratings are products of whole numbers.
        if (design.engine_table[entry].rating == rating) {
            e.table_tons = design.engine_table[entry].tons;
            break;
        }
    }
    if (design.engine_type == EngineType::XL) {
        e.engine_tons = e.table_tons / 2.0f;
        e.engine_crits = design.tech_base == TechBase::Clan ? 4 : 6;
    } else {
        e.engine_tons = e.table_tons;
    }
    e.gyro_tons = gyro_weight(rating);
    e.too_heavy = static_cast<float>(design.cockpit_tons) + e.gyro_tons + e.engine_tons >
                  design.tonnage_remaining;
    // The weight is cleared only after the test has used it; table_tons keeps its value.
    if (e.too_heavy) e.engine_tons = 0;
    return e;
}

// Needs a positive tonnage, so that the rating grows until it passes the limit. At 75 tons speed 6
// means 450, so the answer is at most 5; it is 0 if even speed 1 fails.
int maximum_walk_speed(const DesignState& design, float& table_tons) {
    for (int speed = 1;; ++speed) {
        const auto rating = static_cast<float>(design.tonnage * speed);
        const EngineFigures e = engine_figures(design, rating, table_tons);
        table_tons = e.table_tons;
        if (rating > highest_rating || e.too_heavy) return speed - 1;
    }
}

void settle_speed(DesignState& design, std::int16_t walk_mp, const EngineFigures& engine) {
    design.walk_mp = walk_mp;
    design.engine_rating = static_cast<float>(walk_mp * design.tonnage);
    design.engine_table_tons = engine.table_tons;
    design.engine_tons = engine.engine_tons;
    design.engine_crits = engine.engine_crits;
    design.gyro_tons = engine.gyro_tons;

    // The division drops the remainder: rating 260 holds 10 sinks, 200 holds 8 and leaves 2
    // outside, 300 holds 12 with 2 places spare. At exactly ten the difference stays 10.
    const std::int32_t held_in_engine = nearest(design.engine_rating) / 25;
    design.engine_sink_difference = static_cast<float>(held_in_engine);
    design.engine_sink_case = EngineSinkCase::HoldsTen;
    if (held_in_engine < free_heat_sinks) {
        // The free heat sinks the engine cannot hold each take a slot outside it.
        design.engine_sink_difference = static_cast<float>(free_heat_sinks - held_in_engine);
        design.crits_remaining = to_int16(design.crits_remaining - design.engine_sink_difference);
        design.engine_sink_case = EngineSinkCase::HoldsFewer;
    } else if (held_in_engine > free_heat_sinks) {
        // Places the engine still has for added heat sinks.
        design.engine_sink_difference = static_cast<float>(held_in_engine - free_heat_sinks);
        design.engine_sink_case = EngineSinkCase::HoldsMore;
    }
    // Half a running point counts as a whole one.
    design.run_mp = std::ceil(static_cast<float>(design.walk_mp) * 1.5f);
    design.tonnage_remaining = design.tonnage_remaining - design.gyro_tons -
                               static_cast<float>(design.cockpit_tons) - design.engine_tons;
    design.crits_remaining =
        static_cast<std::int16_t>(design.crits_remaining - design.engine_crits);
}

}  // namespace foundry
