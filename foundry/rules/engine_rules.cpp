/*
 * Turns an engine rating, the walking speed times the tonnage, into weights, slots and heat sink
 * places. The speed search tries one rating after another and hands the last table weight on to
 * the next, which is how an unlisted rating gets a weight.
 */
#include "foundry/rules/engine_rules.hpp"

#include <cmath>

#include "foundry/rules/rounding.hpp"

namespace foundry {

namespace {

constexpr float highest_rating = 400.0f;

}  // namespace

// Rounds up to a whole ton: rating 205 needs 3 tons.
float gyro_weight(float rating) {
    const float g = rating / 100.0f;
    if (g <= 1.0f) return 1;
    if (g <= 2.0f) return 2;
    if (g <= 3.0f) return 3;
    if (g <= 4.0f) return 4;
    return g;
}

EngineFigures engine_figures(const DesignState& design, float rating, float previous_table_tons) {
    float table_tons = previous_table_tons;
    for (int entry = 1; entry <= engine_entries; ++entry) {
        // Exact comparison works on ratings that are products of whole numbers.
        if (design.tables.engine_table[entry].rating == rating) {
            table_tons = design.tables.engine_table[entry].tons;
            break;
        }
    }
    return engine_figures_of_weight(design, rating, table_tons);
}

// An XL engine weighs half the table's figure, 4.25 tons for 8.5, but takes slots; other types
// leave the slots at 0.
EngineFigures engine_figures_of_weight(const DesignState& design, float rating, float table_tons) {
    EngineFigures e;
    e.table_tons = table_tons;
    if (design.chosen.engine_type == EngineType::XL) {
        e.engine_tons = e.table_tons / 2.0f;
        e.engine_crits = design.chosen.tech_base == TechBase::Clan ? 4 : 6;
    } else {
        e.engine_tons = e.table_tons;
    }
    e.gyro_tons = gyro_weight(rating);
    return e;
}

bool engine_fits(const EngineFigures& e, float tons_free) {
    return !(static_cast<float>(cockpit_tons) + e.gyro_tons + e.engine_tons > tons_free);
}

// The rating limit ends the loop, given a tonnage above 0: at 100 tons, speed 5 means rating 500,
// so 4 is returned.
int maximum_walk_speed(const DesignState& design, float tons_free, float& table_tons) {
    for (int speed = 1;; ++speed) {
        const auto rating = static_cast<float>(design.chosen.tonnage * speed);
        const EngineFigures e = engine_figures(design, rating, table_tons);
        table_tons = e.table_tons;
        if (rating > highest_rating || !engine_fits(e, tons_free)) return speed - 1;
    }
}

EngineSinkPlaces engine_sink_places(float rating) {
    const std::int32_t held_in_engine = nearest(rating) / 25;
    if (held_in_engine < free_heat_sinks)
        // The free heat sinks the engine cannot hold each take a slot outside it.
        return {EngineSinkCase::HoldsFewer, static_cast<float>(free_heat_sinks - held_in_engine)};
    if (held_in_engine > free_heat_sinks)
        return {EngineSinkCase::HoldsMore, static_cast<float>(held_in_engine - free_heat_sinks)};
    // From 250 to below 275 the difference is 10, not 0, so look at sink_case first.
    return {EngineSinkCase::HoldsTen, static_cast<float>(held_in_engine)};
}

float running_speed(std::int16_t walk_mp) {
    // Walking 5 gives 7.5, so running 8.
    return std::ceil(static_cast<float>(walk_mp) * 1.5f);
}

}  // namespace foundry
