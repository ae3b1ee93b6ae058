#include "foundry/rules/cost_and_value.hpp"

#include <cmath>
#include <cstdint>

#include "foundry/rules/rounding.hpp"

namespace foundry {

float lookup_structure(DesignState& d) {
    for (int column = 1; column <= tonnage_classes; ++column) {
        const auto& tonnage_class = d.structure_table[column];
        if (tonnage_class[1] != d.tonnage) continue;
        float points = 0;
        for (int row = 2; row <= structure_rows; ++row) points += tonnage_class[row];
        d.tonnage_class = static_cast<std::int16_t>(column);
        d.max_armor = 2 * points + 3;
        return points;
    }
    return 0;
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

void compute_cost_and_value(DesignState& d) {
    const std::int32_t t = d.tonnage;
    const bool clan = d.tech_base == TechBase::Clan;

    double cost = 0;
    d.weapon_heat = 0;
    d.weapon_damage = 0;
    CombatValue value(t * ((t / 5) - (clan ? 0 : 2)));

    cost += 200000;  // cockpit
    value.add(t);
    cost += 50000;  // life support
    value.add(2 * t);
    cost += 2000 * t;  // sensors
    value.add(2 * t);
    cost += 2000 * t;  // musculature

    const float structure_points = lookup_structure(d);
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
        cost += 2000 * (heat_sinks > 10 ? heat_sinks - 10 : 0);
        value.add(heat_sinks * t);
    }

    const std::int32_t armor_tons = nearest(d.armor_tons);
    cost += (d.armor_type == ArmorType::Standard ? 10000 : 20000) * armor_tons;
    value.add_rounded(d.armor_factor <= d.max_armor ? d.armor_factor : d.max_armor);

    for (int slot = 1; slot <= mounted_slots && !d.mounted_names[slot].empty(); ++slot) {
        const ItemValues& item = d.mounted_values[slot];
        cost += item[11];
        value.add(nearest(item[10]));
        d.weapon_damage = static_cast<std::int16_t>(nearest(d.weapon_damage + item[2]));
        d.weapon_heat = static_cast<std::int16_t>(nearest(d.weapon_heat + item[1]));
    }

    if (d.lam_tons > 0) cost += nearest(cost) * 0.75;
    if (clan) cost += nearest(cost) * 0.25;
    cost = nearest(cost) * (t / 100.0 + 1);

    d.construction_cost = cost;
    d.combat_value = value.value();
}

}  // namespace foundry
