#include "foundry/rules/design_choices.hpp"

#include <algorithm>
#include <cmath>

#include "foundry/rules/armor_allocation.hpp"
#include "foundry/rules/armor_rules.hpp"
#include "foundry/rules/cost_and_value.hpp"
#include "foundry/rules/engine_rules.hpp"
#include "foundry/rules/equipment_rules.hpp"
#include "foundry/rules/heat_sink_rules.hpp"
#include "foundry/rules/jump_jet_rules.hpp"
#include "foundry/rules/technology_rules.hpp"
#include "foundry/rules/weight_rules.hpp"

namespace foundry {

Verdict commit_weight(DesignState& design, int tonnage) {
    if (tonnage < lightest_tonnage || tonnage > heaviest_tonnage || tonnage % 5 != 0)
        return refusal::weight_out_of_range();
    design.tonnage = static_cast<std::int16_t>(tonnage);
    design.tonnage_remaining = design.tonnage;
    return {};
}

Verdict commit_technology(DesignState& design, const Technology& technology) {
    if (design.tonnage < lightest_tonnage) return refusal::weight_first();
    design.tech_base = technology.base;
    design.engine_type = technology.engine;
    design.heat_sink_type = technology.sinks;
    design.structure_type = technology.structure;
    set_sink_dissipation(design);
    charge_structure(design);
    return {};
}

namespace {

// The speed search from the design's last engine weight; `table_tons` receives the one it
// ends with. A maximum below the scroll bar's minimum of 1 leaves the minimum.
int offered_walk_speed(const DesignState& design, float& table_tons) {
    table_tons = design.engine_table_tons;
    return std::max(maximum_walk_speed(design, table_tons), 1);
}

}  // namespace

int walk_speed_maximum(const DesignState& design) {
    float table_tons = 0;
    return offered_walk_speed(design, table_tons);
}

Verdict commit_speed(DesignState& design, int walk_mp) {
    float table_tons = 0;
    const int fastest = offered_walk_speed(design, table_tons);
    if (walk_mp < 1 || walk_mp > fastest) return refusal::walk_out_of_range(fastest);
    const auto walk = static_cast<std::int16_t>(walk_mp);
    settle_speed(design, walk,
                 engine_figures(design, static_cast<float>(walk * design.tonnage), table_tons));
    return {};
}

std::int16_t armor_half_ton_maximum(const DesignState& design, ArmorType type) {
    return armor_half_tons_for(armor_multiplier_of(type, design.tech_base),
                               max_armor_of(design).value_or(design.max_armor),
                               design.tonnage_remaining + design.armor_tons);
}

int armor_half_tons(const DesignState& design) {
    return static_cast<int>(std::lrint(design.armor_tons * 2.0f));
}

Verdict commit_armor(DesignState& design, ArmorType type, int half_tons) {
    if (type == ArmorType::None) return refusal::armor_type_first();
    if (const int most = armor_half_ton_maximum(design, type); half_tons < 0 || half_tons > most)
        return refusal::beyond(most);
    // The previous type's slots and tons come back; the new type's are charged.
    design.crits_remaining = static_cast<std::int16_t>(design.crits_remaining + design.armor_crits);
    design.armor_type = type;
    design.armor_crits = armor_crits_of(type, design.tech_base);
    design.crits_remaining = static_cast<std::int16_t>(design.crits_remaining - design.armor_crits);
    design.tonnage_remaining += design.armor_tons;
    design.armor_tons = static_cast<float>(half_tons) / 2.0f;
    design.tonnage_remaining -= design.armor_tons;
    design.armor_factor =
        armor_points(armor_multiplier_of(type, design.tech_base), design.armor_tons);
    // The points are capped at the maximum of the current tonnage.
    design.max_armor = max_armor_of(design).value_or(design.max_armor);
    allocate_armor(design);
    return {};
}

namespace {

// The heat-sink budgets with the current addition given back.
float heat_sink_tons_free(const DesignState& design) {
    return design.tonnage_remaining + static_cast<float>(design.extra_heat_sinks);
}
std::int16_t heat_sink_crits_free(const DesignState& design) {
    return static_cast<std::int16_t>(design.crits_remaining +
                                     sinks_outside_engine(design, design.extra_heat_sinks) *
                                         slots_per_sink(design));
}

}  // namespace

std::int16_t extra_heat_sink_maximum(const DesignState& design) {
    return heat_sinks_for(design, heat_sink_tons_free(design), heat_sink_crits_free(design));
}

Verdict commit_extra_heat_sinks(DesignState& design, int extra_heat_sinks) {
    if (const int most = extra_heat_sink_maximum(design);
        extra_heat_sinks < 0 || extra_heat_sinks > most)
        return refusal::beyond(most);
    const auto extra = static_cast<std::int16_t>(extra_heat_sinks);
    design.crits_remaining =
        static_cast<std::int16_t>(heat_sink_crits_free(design) -
                                  sinks_outside_engine(design, extra) * slots_per_sink(design));
    design.tonnage_remaining = heat_sink_tons_free(design) - static_cast<float>(extra);
    design.extra_heat_sinks = extra;
    design.heat_sinks = static_cast<std::int16_t>(free_heat_sinks + extra);
    return {};
}

std::int16_t jump_jet_maximum(const DesignState& design) {
    return jump_jets_for(design, design.tonnage_remaining + design.jump_jet_tons,
                         static_cast<std::int16_t>(design.crits_remaining + design.jump_mp));
}

Verdict commit_jump_jets(DesignState& design, int jump_jets) {
    if (const int most = jump_jet_maximum(design); jump_jets < 0 || jump_jets > most)
        return refusal::beyond(most);
    design.tonnage_remaining += design.jump_jet_tons;
    design.crits_remaining = static_cast<std::int16_t>(design.crits_remaining + design.jump_mp);
    design.jump_mp = static_cast<std::int16_t>(jump_jets);
    design.jump_jet_tons = static_cast<float>(design.jump_mp) * jump_jet_weight(design.tonnage);
    // A LAM conversion needs jump jets.
    if (design.lam_tons > 0 && design.jump_mp == 0) {
        design.tonnage_remaining += design.lam_tons;
        design.lam_tons = 0;
    }
    design.tonnage_remaining -= design.jump_jet_tons;
    design.crits_remaining = static_cast<std::int16_t>(design.crits_remaining - design.jump_mp);
    return {};
}

Verdict toggle_lam_conversion(DesignState& design) {
    const bool no_jump_jets = design.jump_mp <= 0;
    const bool too_heavy = design.tonnage >= 60;
    if (no_jump_jets || too_heavy) return refusal::lam_needs(no_jump_jets, too_heavy);
    if (design.lam_tons > 0) {
        design.tonnage_remaining = design.tonnage_remaining + design.lam_tons;
        design.lam_tons = 0;
        return {};
    }
    const float conversion = static_cast<float>(design.tonnage) / 10.0f;
    if (conversion > design.tonnage_remaining)
        return refusal::lam_does_not_fit(conversion, design.tonnage_remaining);
    design.lam_tons = conversion;
    design.tonnage_remaining = design.tonnage_remaining - conversion;
    return {};
}

Verdict add_equipment(DesignState& design, int position) {
    if (position < 1 || position > design.catalog_count)
        return refusal::no_such_item(design.tech_base);
    if (position == design.masc_position) return add_masc(design, position);
    if (position == design.targeting_computer_position)
        return add_targeting_computer(design, position, 1.0f);
    return add_catalog_item(design, position);
}

Verdict remove_equipment(DesignState& design, int position) {
    return remove_mounted_item(design, position);
}

}  // namespace foundry
