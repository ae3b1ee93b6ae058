#include "foundry/rules/design_figures.hpp"

#include "foundry/rules/armor_allocation.hpp"
#include "foundry/rules/heat_sink_rules.hpp"
#include "foundry/rules/rounding.hpp"

namespace foundry {

namespace {

// Slots of the heat sinks: the free ones the engine cannot hold, then the added ones
// outside it.
std::int16_t heat_sink_slots(const DesignState& d) {
    int slots = 0;
    if (d.engine_sink_case == EngineSinkCase::HoldsFewer)
        slots += to_int16(d.engine_sink_difference);
    slots += sinks_outside_engine(d, d.extra_heat_sinks) * slots_per_sink(d);
    return static_cast<std::int16_t>(slots);
}

std::vector<Part> parts_of(const DesignState& d) {
    std::vector<Part> parts{
        {"structure", d.structure_tons, d.structure_crits},
        {"engine", d.engine_tons, d.engine_crits},
        {"gyro", d.gyro_tons, 0},
        {"cockpit", d.walk_mp > 0 ? static_cast<float>(d.cockpit_tons) : 0.0f, 0},
        {"heat sinks", static_cast<float>(d.extra_heat_sinks), heat_sink_slots(d)},
        {"jump jets", d.jump_jet_tons, d.jump_mp},
        {"armor", d.armor_tons, d.armor_crits},
        {"LAM conversion", d.lam_tons, 0},
    };
    for (int slot = 1; slot <= mounted_slots && !d.mounted_names[slot].empty(); ++slot) {
        const ItemValues& item = d.mounted_values[slot];
        parts.push_back({item_name(d.mounted_names[slot]), item[Attribute::Tons],
                         to_int16(item[Attribute::Crits])});
    }
    return parts;
}

}  // namespace

DesignFigures design_figures(const DesignState& d) {
    DesignFigures f;
    f.tonnage_class = d.tonnage_class;
    f.max_armor = d.max_armor;
    float structure_points = 0;
    if (const auto column = structure_column_of(d)) {
        f.tonnage_class = column->tonnage_class;
        f.max_armor = column->max_armor;
        structure_points = column->structure_points;
    }

    f.parts = parts_of(d);
    f.tons_left = static_cast<float>(d.tonnage);
    int slots_left = critical_slots;
    for (const Part& part : f.parts) {
        f.tons_left -= part.tons;
        slots_left -= part.slots;
    }
    f.slots_left = static_cast<std::int16_t>(slots_left);

    static_cast<CostAndValue&>(f) = cost_and_value(d, structure_points, f.max_armor);
    f.heat_dissipation = heat_dissipation(d);

    f.armor.bought = d.armor_factor;
    f.armor.maximum = f.max_armor;
    f.armor.by_location = spread_armor(d.armor_factor, f.max_armor);
    f.armor.placed = static_cast<std::int16_t>(f.armor.by_location.total());
    return f;
}

DerivedFigures compute_derived_figures(const DesignState& design) {
    const DesignFigures f = design_figures(design);
    return {f.tonnage_class,     f.max_armor,   f.combat_value,
            f.construction_cost, f.weapon_heat, f.weapon_damage};
}

void update_derived_figures(DesignState& design) {
    const DerivedFigures figures = compute_derived_figures(design);
    design.tonnage_class = figures.tonnage_class;
    design.max_armor = figures.max_armor;
    design.combat_value = figures.combat_value;
    design.construction_cost = figures.construction_cost;
    design.weapon_heat = figures.weapon_heat;
    design.weapon_damage = figures.weapon_damage;
}

}  // namespace foundry
