/*
 * Derives a design's figures from its choices in two stages and stores nothing back. The first
 * stage takes structure, engine, gyro and cockpit off the tonnage and the critical slots; the
 * second goes on from that remainder with the other fixed parts and the mounted items. Because the
 * first stage can be kept and passed in again, both ways of calling room_figures subtract the same
 * floats in the same order and agree exactly. The full pass then adds the parts list, the cost and
 * value and the armor's spread.
 */
#include "foundry/rules/design_figures.hpp"

#include "foundry/rules/armor_allocation.hpp"
#include "foundry/rules/armor_rules.hpp"
#include "foundry/rules/heat_sink_rules.hpp"
#include "foundry/rules/jump_jet_rules.hpp"
#include "foundry/rules/rounding.hpp"
#include "foundry/rules/technology_rules.hpp"

namespace foundry {

namespace {

// Slots of the heat sinks: the free ones the engine cannot hold, then the added ones
// outside it.
std::int16_t heat_sink_slots(const Choices& c, const EngineSinkPlaces& places) {
    int slots = 0;
    // A free sink outside the engine takes one slot whatever its type: an engine of rating 200
    // holds 8, so 2 slots go here.
    if (places.sink_case == EngineSinkCase::HoldsFewer) slots += to_int16(places.difference);
    slots += sinks_outside_engine(places, c.extra_heat_sinks) * slots_per_sink(c);
    return static_cast<std::int16_t>(slots);
}

// A mounted item as a part, named as the design names it.
Part mounted_part(const Choices& c, int slot) {
    const ItemValues& item = c.mounted_values[slot];
    return {item_name(c.mounted_names[slot]), item[Attribute::Tons],
            to_int16(item[Attribute::Crits])};
}

}  // namespace

SetUpRoom set_up_room(const DesignState& d) {
    const Choices& c = d.chosen;
    SetUpRoom s{};
    RoomFigures& f = s.figures;
    // The carried values stand unless a column matches; without one the structure points stay 0.
    f.tonnage_class = d.carried.tonnage_class;
    f.max_armor = d.carried.max_armor;
    if (const auto column = d.tables.structure_column(c.tonnage)) {
        f.tonnage_class = column->tonnage_class;
        f.max_armor = column->max_armor;
        f.structure_points = column->structure_points;
    }

    // Engine, gyro and cockpit come with the speed.
    EngineFigures engine;
    // Before a speed is chosen, engine, gyro and cockpit are still listed, at no weight and no
    // slots.
    float cockpit = 0;
    if (c.walk_mp > 0) {
        f.engine_rating = static_cast<float>(c.walk_mp * c.tonnage);
        // The weight the speed's commit found for this rating: the table is not searched
        // again for each figure.
        engine = engine_figures_of_weight(d, f.engine_rating, c.engine_table_tons);
        // Only the engine's tons are dropped; its slots, the gyro and the cockpit still count.
        if (!c.engine_fitted) engine.engine_tons = 0;
        cockpit = static_cast<float>(cockpit_tons);
        f.run_mp = running_speed(c.walk_mp);
        f.engine_sink_places = engine_sink_places(f.engine_rating);
    }
    f.gyro_tons = engine.gyro_tons;
    // The positions must follow the order of FixedPart, because part() uses the enum value as the
    // index.
    f.fixed[0] = {"structure", structure_tons(c), structure_crits(c)};
    f.fixed[1] = {"engine", engine.engine_tons, engine.engine_crits};
    f.fixed[2] = {"gyro", engine.gyro_tons, 0};
    f.fixed[3] = {"cockpit", cockpit, 0};
    // Taken off in the order the parts are listed: the sum of floats follows it.
    s.tons_left = static_cast<float>(c.tonnage);
    s.slots_left = critical_slots;
    for (std::size_t part = 0; part < set_up_parts; ++part) {
        s.tons_left -= f.fixed[part].tons;
        s.slots_left -= f.fixed[part].slots;
    }
    // The remainders are in the SetUpRoom itself; those inside its figures are still 0 until
    // room_figures fills them.
    return s;
}

RoomFigures room_figures(const DesignState& d, const SetUpRoom& set_up) {
    const Choices& c = d.chosen;
    // A copy, so one SetUpRoom serves many calls. It is out of date once the weight, technology or
    // speed changes.
    RoomFigures f = set_up.figures;
    f.heat_sinks = static_cast<std::int16_t>(free_heat_sinks + c.extra_heat_sinks);
    f.heat_dissipation = static_cast<std::int16_t>(f.heat_sinks * sink_dissipation(c));

    const float armor_multiplier = armor_multiplier_of(c.armor_type, c.tech_base);
    // Whole half tons keep this exact: 13 give 6.5 tons.
    f.armor_tons = static_cast<float>(c.armor_half_tons) / 2.0f;
    f.armor_factor = armor_points(armor_multiplier, f.armor_tons);

    // An added sink weighs one ton. The free ten weigh nothing here, though their slots outside
    // the engine are counted.
    f.fixed[4] = {"heat sinks", static_cast<float>(c.extra_heat_sinks),
                  heat_sink_slots(c, f.engine_sink_places)};
    f.fixed[5] = {"jump jets", static_cast<float>(c.jump_mp) * jump_jet_weight(c.tonnage),
                  c.jump_mp};
    f.fixed[6] = {"armor", f.armor_tons, armor_crits_of(c.armor_type, c.tech_base)};
    f.fixed[7] = {"LAM conversion", c.lam_conversion ? static_cast<float>(c.tonnage) / 10.0f : 0.0f,
                  0};
    // On from what the set-up's parts leave, in the order the parts are listed.
    f.tons_left = set_up.tons_left;
    int slots_left = set_up.slots_left;
    const auto take = [&](const Part& part) {
        f.tons_left -= part.tons;
        slots_left -= part.slots;
    };
    for (std::size_t part = set_up_parts; part < fixed_parts; ++part) take(f.fixed[part]);
    for (int slot = 1; slot <= mounted_slots && !c.mounted_names[slot].empty(); ++slot)
        take(mounted_part(c, slot));
    // Neither remainder is held at 0, so an overfilled design shows up as a negative number.
    f.slots_left = static_cast<std::int16_t>(slots_left);
    return f;
}

RoomFigures room_figures(const DesignState& d) {
    return room_figures(d, set_up_room(d));
}

DesignFigures design_figures(const DesignState& d) {
    DesignFigures f;
    // Fills only the RoomFigures base. It has to come first, since the parts list, the cost and
    // the armor below read from it.
    static_cast<RoomFigures&>(f) = room_figures(d);
    const Choices& c = d.chosen;
    f.parts.assign(f.fixed.begin(), f.fixed.end());
    for (int slot = 1; slot <= mounted_slots && !c.mounted_names[slot].empty(); ++slot)
        f.parts.push_back(mounted_part(c, slot));
    static_cast<CostAndValue&>(f) = cost_and_value(d.chosen, f);

    f.armor.bought = f.armor_factor;
    f.armor.maximum = f.max_armor;
    f.armor.by_location = spread_armor(f.armor_factor, f.max_armor);
    // Counted from the spread itself, not copied from the points bought.
    f.armor.placed = static_cast<std::int16_t>(f.armor.by_location.total());
    return f;
}

}  // namespace foundry
