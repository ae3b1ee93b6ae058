/*
 * Checks each choice against the rules and writes it into the design only when it passes, so that
 * a refusal returns before anything is changed. Most routines compare the wanted amount with a
 * maximum worked out from the room figures. The armor, heat sink and jump jet maxima first add
 * back what the current choice takes, so that a choice can be replaced as well as made. The
 * overloads without a RoomFigures argument work the figures out and pass them on; a caller that
 * supplies its own must take them from the design as it stands before the call.
 */
#include "foundry/rules/design_choices.hpp"

#include <algorithm>
#include <cmath>

#include "foundry/rules/armor_rules.hpp"
#include "foundry/rules/design_figures.hpp"
#include "foundry/rules/engine_rules.hpp"
#include "foundry/rules/equipment_rules.hpp"
#include "foundry/rules/heat_sink_rules.hpp"
#include "foundry/rules/jump_jet_rules.hpp"
#include "foundry/rules/weight_rules.hpp"

namespace foundry {

Verdict commit_weight(DesignState& design, int tonnage) {
    if (tonnage < lightest_tonnage || tonnage > heaviest_tonnage || tonnage % 5 != 0)
        return refusal::weight_out_of_range();
    // Only the tonnage is written. A stored engine weight belongs to the rating at the old
    // tonnage, so the speed has to be committed again after a change.
    design.chosen.tonnage = static_cast<std::int16_t>(tonnage);
    return {};
}

Verdict commit_technology(DesignState& design, const Technology& technology) {
    // A tonnage below the lightest one means that no weight has been committed yet.
    if (design.chosen.tonnage < lightest_tonnage) return refusal::weight_first();
    Choices& c = design.chosen;
    c.technology_chosen = true;
    c.tech_base = technology.base;
    c.engine_type = technology.engine;
    c.heat_sink_type = technology.sinks;
    c.structure_type = technology.structure;
    return {};
}

namespace {

// The speed search from the engine weight the design carries over, in the tons the design
// leaves; `table_tons` receives the weight it ends with. A maximum below the scroll bar's
// minimum of 1 leaves the minimum.
int offered_walk_speed(const DesignState& design, float tons_free, float& table_tons) {
    // The carried weight stands in for the ratings the search meets before the first one the
    // engine table lists.
    table_tons = design.carried.engine_table_tons;
    return std::max(maximum_walk_speed(design, tons_free, table_tons), 1);
}

}  // namespace

int walk_speed_maximum(const DesignState& design) {
    float table_tons = 0;
    // Only the speed is wanted here; the weight the search ends with is dropped.
    return offered_walk_speed(design, room_figures(design).tons_left, table_tons);
}

Verdict commit_speed(DesignState& design, int walk_mp) {
    // Read before the choice changes, since the room figures themselves depend on the walking
    // speed and the fitted engine.
    const float tons_free = room_figures(design).tons_left;
    float table_tons = 0;
    const int fastest = offered_walk_speed(design, tons_free, table_tons);
    if (walk_mp < 1 || walk_mp > fastest) return refusal::walk_out_of_range(fastest);
    const auto walk = static_cast<std::int16_t>(walk_mp);
    const auto rating = static_cast<float>(walk * design.chosen.tonnage);
    // For a rating the table does not list, the weight the search ended with is used, which may
    // come from a faster speed than the one chosen.
    const EngineFigures engine = engine_figures(design, rating, table_tons);
    design.chosen.walk_mp = walk;
    // Kept with the choice so that set_up_room can use this weight without searching the table.
    design.chosen.engine_table_tons = engine.table_tons;
    // Speed 1 is accepted even when no engine fits. This flag is then false, and set_up_room
    // counts the engine as 0 tons.
    design.chosen.engine_fitted = engine_fits(engine, tons_free);
    return {};
}

namespace {

// Each maximum on the design's room figures as they stand.
std::int16_t armor_half_ton_maximum(const DesignState& design, ArmorType type,
                                    const RoomFigures& f) {
    // The current armor's tons are given back.
    return armor_half_tons_for(armor_multiplier_of(type, design.chosen.tech_base), f.max_armor,
                               f.tons_left + f.armor_tons);
}

std::int16_t extra_heat_sink_maximum(const DesignState& design, const RoomFigures& f) {
    const Choices& c = design.chosen;
    // With the current addition given back.
    const float tons_free = f.tons_left + static_cast<float>(c.extra_heat_sinks);
    // Only the added sinks outside the engine give their slots back; the slots of free sinks the
    // engine cannot hold stay taken.
    const auto crits_free = static_cast<std::int16_t>(
        f.slots_left +
        sinks_outside_engine(f.engine_sink_places, c.extra_heat_sinks) * slots_per_sink(c));
    return heat_sinks_for(c, f.engine_sink_places, tons_free, crits_free);
}

// A jet takes one critical slot, so the jump points themselves are the number of slots to give
// back.
std::int16_t jump_jet_maximum(const DesignState& design, const RoomFigures& f) {
    // With the current jets given back.
    return jump_jets_for(design.chosen, f.tons_left + f.part(FixedPart::JumpJets).tons,
                         static_cast<std::int16_t>(f.slots_left + design.chosen.jump_mp));
}

}  // namespace

std::int16_t armor_half_ton_maximum(const DesignState& design, ArmorType type) {
    return armor_half_ton_maximum(design, type, room_figures(design));
}

Verdict commit_armor(DesignState& design, ArmorType type, int half_tons) {
    return commit_armor(design, type, half_tons, room_figures(design));
}

// The new type decides how many half tons are worth buying, while the tons given back are those of
// the armor now fitted. Type and amount are stored together, so a refused amount leaves the old
// type in place too.
Verdict commit_armor(DesignState& design, ArmorType type, int half_tons, const RoomFigures& room) {
    if (type == ArmorType::None) return refusal::armor_type_first();
    if (const int most = armor_half_ton_maximum(design, type, room);
        half_tons < 0 || half_tons > most)
        return refusal::beyond(most);
    design.chosen.armor_type = type;
    design.chosen.armor_half_tons = static_cast<std::int16_t>(half_tons);
    return {};
}

std::int16_t extra_heat_sink_maximum(const DesignState& design) {
    return extra_heat_sink_maximum(design, room_figures(design));
}

Verdict commit_extra_heat_sinks(DesignState& design, int extra_heat_sinks) {
    return commit_extra_heat_sinks(design, extra_heat_sinks, room_figures(design));
}

Verdict commit_extra_heat_sinks(DesignState& design, int extra_heat_sinks,
                                const RoomFigures& room) {
    // A negative number gets the same refusal as one above the maximum, and the maximum itself is
    // accepted.
    if (const int most = extra_heat_sink_maximum(design, room);
        extra_heat_sinks < 0 || extra_heat_sinks > most)
        return refusal::beyond(most);
    design.chosen.extra_heat_sinks = static_cast<std::int16_t>(extra_heat_sinks);
    return {};
}

std::int16_t jump_jet_maximum(const DesignState& design) {
    return jump_jet_maximum(design, room_figures(design));
}

Verdict commit_jump_jets(DesignState& design, int jump_jets) {
    return commit_jump_jets(design, jump_jets, room_figures(design));
}

Verdict commit_jump_jets(DesignState& design, int jump_jets, const RoomFigures& room) {
    if (const int most = jump_jet_maximum(design, room); jump_jets < 0 || jump_jets > most)
        return refusal::beyond(most);
    design.chosen.jump_mp = static_cast<std::int16_t>(jump_jets);
    // A LAM conversion needs jump jets.
    if (jump_jets == 0) design.chosen.lam_conversion = false;
    return {};
}

Verdict toggle_lam_conversion(DesignState& design) {
    return toggle_lam_conversion(design, room_figures(design));
}

// The jump jet and weight conditions are checked in both directions, the free tonnage only when
// the conversion is being fitted.
Verdict toggle_lam_conversion(DesignState& design, const RoomFigures& room) {
    Choices& c = design.chosen;
    const bool no_jump_jets = c.jump_mp <= 0;
    const bool too_heavy = c.tonnage >= 60;
    if (no_jump_jets || too_heavy) return refusal::lam_needs(no_jump_jets, too_heavy);
    if (!c.lam_conversion) {
        // A 55 ton mech needs 5.5 tons; exactly 5.5 left is enough.
        const float conversion = static_cast<float>(c.tonnage) / 10.0f;
        if (const float tons_left = room.tons_left; conversion > tons_left)
            return refusal::lam_does_not_fit(conversion, tons_left);
    }
    c.lam_conversion = !c.lam_conversion;
    return {};
}

Verdict add_equipment(DesignState& design, int position) {
    return add_equipment(design, position, room_figures(design));
}

Verdict add_equipment(DesignState& design, int position, const RoomFigures& room) {
    // The range is checked first, so position 0 never reaches the comparisons with the special
    // items below.
    if (position < 1 || position > design.tables.catalog_count)
        return refusal::no_such_item(design.chosen.tech_base);
    if (position == design.tables.masc_position) return add_masc(design, position, room);
    if (position == design.tables.targeting_computer_position)
        return add_targeting_computer(design, position, 1.0f, room);
    return add_catalog_item(design, position, room);
}

// Needs no room figures, and leaves the check of the position to remove_mounted_item.
Verdict remove_equipment(DesignState& design, int position) {
    return remove_mounted_item(design.chosen, position);
}

}  // namespace foundry
