/*
 * Works out a design's cost, combat value, armor maximum and weapon totals from its current
 * choices. The structure table's column for the tonnage gives the structure points, from which the
 * armor maximum follows. compute_derived_figures only reads the design and returns the results;
 * update_derived_figures copies them back into it. The cost is summed part by part and its
 * surcharges are applied at the end, since they multiply everything before them.
 */
#include "foundry/rules/cost_and_value.hpp"

#include <cmath>
#include <cstdint>

#include "foundry/rules/rounding.hpp"

namespace foundry {

namespace {

// The structure table's column of the tonnage; 0 when none matches.
int tonnage_column(const DesignState& d) {
    // Columns count from 1, which leaves 0 free to mean no match.
    for (int column = 1; column <= tonnage_classes; ++column)
        if (d.structure_table[column][StructureRow::Tonnage] == d.tonnage) return column;
    return 0;
}

// For example, 83 structure points allow 2 x 83 + 3 = 169 armor points.
float max_armor_for(float structure_points) {
    return 2 * structure_points + 3;
}

}  // namespace

std::optional<float> max_armor_of(const DesignState& d) {
    const int column = tonnage_column(d);
    if (column == 0) return std::nullopt;
    return max_armor_for(d.structure_table[column].structure_points());
}

namespace {

// The combat value is an int16 running sum: whole steps add, fractional steps round the sum.
class CombatValue {
  public:
    explicit CombatValue(std::int32_t start) : value_(static_cast<std::int16_t>(start)) {}
    void add(std::int32_t points) { value_ = static_cast<std::int16_t>(value_ + points); }
    void add_rounded(float points) {
        value_ = static_cast<std::int16_t>(nearest(static_cast<float>(value_) + points));
    }
    std::int16_t value() const { return value_; }

  private:
    std::int16_t value_;
};

}  // namespace

DerivedFigures compute_derived_figures(const DesignState& d) {
    const std::int32_t t = d.tonnage;
    const bool clan = d.tech_base == TechBase::Clan;

    DerivedFigures figures;
    // The design's own class and maximum stand in when no column matches; the structure points
    // then stay 0 and add nothing to the value.
    figures.tonnage_class = d.tonnage_class;
    figures.max_armor = d.max_armor;
    float structure_points = 0;
    if (const int column = tonnage_column(d); column != 0) {
        structure_points = d.structure_table[column].structure_points();
        figures.tonnage_class = static_cast<std::int16_t>(column);
        figures.max_armor = max_armor_for(structure_points);
    }

    double cost = 0;
    // t / 5 divides whole numbers: 50 tons start at 50 x 10 = 500 for a clan design and at 50 x 8
    // = 400 otherwise.
    CombatValue value(t * ((t / 5) - (clan ? 0 : 2)));

    cost += 200000;  // cockpit
    value.add(t);
    cost += 50000;  // life support
    value.add(2 * t);
    cost += 2000 * t;  // sensors
    value.add(2 * t);
    cost += 2000 * t;  // musculature

    cost += 400 * t;
    value.add_rounded(structure_points);

    cost += 100 * t;  // actuators
    cost += 50 * t;
    cost += 80 * t;
    value.add(4 * t);
    cost += 150 * t;
    cost += 80 * t;
    cost += 120 * t;
    value.add(4 * t);

    const std::int32_t rating = nearest(d.engine_rating);
    if (d.engine_type == EngineType::XL) {
        cost += static_cast<double>(20000 * t * rating) / 75;
        value.add(6 * t);
    } else {
        cost += static_cast<double>(5000 * t * rating) / 75;
        value.add(3 * t);
    }

    cost += 300000 * nearest(d.gyro_tons);
    value.add(2 * t);

    if (d.jump_mp > 0) {
        cost += t * std::sqrt(static_cast<double>(d.jump_mp)) * 200;
        value.add(t * d.jump_mp);
    }

    const std::int32_t heat_sinks = d.heat_sinks;
    if (d.heat_sink_type == HeatSinkType::Double) {
        cost += 6000 * heat_sinks;
        value.add(2 * heat_sinks * t);
    } else {
        // Single sinks cost only beyond the first ten, double ones from the first: 12 singles add
        // 4000, 12 doubles 72000.
        cost += 2000 * (heat_sinks > 10 ? heat_sinks - 10 : 0);
        value.add(heat_sinks * t);
    }

    const std::int32_t armor_tons = nearest(d.armor_tons);
    cost += (d.armor_type == ArmorType::Standard ? 10000 : 20000) * armor_tons;
    // The cap is the maximum just worked out, not the one stored in the design, which may still
    // belong to an earlier tonnage.
    value.add_rounded(d.armor_factor <= figures.max_armor ? d.armor_factor : figures.max_armor);

    // The first empty name ends the list, so mounted items must stand without gaps from slot 1.
    for (int slot = 1; slot <= mounted_slots && !d.mounted_names[slot].empty(); ++slot) {
        const ItemValues& item = d.mounted_values[slot];
        cost += item[Attribute::Cost];
        value.add(nearest(item[Attribute::CombatValue]));
        // The total is rounded after each item, so fractions do not build up: two items of 0.4
        // leave it at 0.
        figures.weapon_damage =
            static_cast<std::int16_t>(nearest(figures.weapon_damage + item[Attribute::Damage]));
        figures.weapon_heat =
            static_cast<std::int16_t>(nearest(figures.weapon_heat + item[Attribute::Heat]));
    }

    // The surcharges compound in this order: 1000000 for a 50-ton clan design with a LAM
    // conversion becomes 1750000, then 2187500, then x 1.5 = 3281250.
    if (d.lam_tons > 0) cost += nearest(cost) * 0.75;
    if (clan) cost += nearest(cost) * 0.25;
    cost = nearest(cost) * (t / 100.0 + 1);

    figures.construction_cost = cost;
    figures.combat_value = value.value();
    return figures;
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
