/*
 * Prices a design twice over in one pass, as a construction cost and as a combat value, and
 * records each step as a named term so the breakdown can show how a figure came about. CostSum and
 * ValueSum write straight into the term lists of the result, while their running sums are copied
 * into it at the end. The order of steps matters: the LAM and clan surcharges are shares of the
 * cost reached so far, and the weight factor multiplies the rounded total.
 */
#include "foundry/rules/cost_and_value.hpp"

#include <cmath>
#include <cstdint>

#include "foundry/rules/rounding.hpp"

namespace foundry {

namespace {

// The cost: a double running sum of its terms.
class CostSum {
  public:
    explicit CostSum(std::vector<Term>& terms) : terms_(terms) {}
    void add(const char* name, double amount) {
        sum_ += amount;
        terms_.push_back({name, amount});
    }
    // The sum becomes `rounded`; the difference is a term where it changes the sum. Both are
    // within a factor of two of each other, so the difference is exact.
    void becomes(const char* name, double rounded) {
        if (rounded != sum_) terms_.push_back({name, rounded - sum_});
        sum_ = rounded;
    }
    double sum() const { return sum_; }

  private:
    std::vector<Term>& terms_;
    double sum_ = 0;
};

// The combat value is an int16 running sum: whole steps add, fractional steps round the sum.
// Each step is a term of what it changed.
class ValueSum {
  public:
    explicit ValueSum(std::vector<Term>& terms) : terms_(terms) {}
    void add(const std::string& name, std::int32_t points) {
        record(name, static_cast<std::int16_t>(value_ + points));
    }
    void add_rounded(const std::string& name, float points) {
        // Rounds the new sum, not the points: 100 plus 12.4 gives 112, recorded as a term of 12.
        record(name, static_cast<std::int16_t>(nearest(static_cast<float>(value_) + points)));
    }
    std::int16_t value() const { return value_; }

  private:
    // The term is the difference of the two stored int16 values, so the terms add up to the value
    // even after rounding or narrowing.
    void record(const std::string& name, std::int16_t next) {
        terms_.push_back({name, static_cast<double>(next - value_)});
        value_ = next;
    }
    std::vector<Term>& terms_;
    std::int16_t value_ = 0;
};

}  // namespace

CostAndValue cost_and_value(const Choices& d, const PricedFigures& p) {
    const std::int32_t t = d.tonnage;
    const bool clan = d.tech_base == TechBase::Clan;

    CostAndValue figures;
    CostSum cost(figures.cost_terms);
    ValueSum value(figures.value_terms);

    // The tonnage is a multiple of 5, so the division is exact: 50 tons give 50 * (10 - 2) = 400,
    // or 500 for a clan design.
    value.add("base", t * ((t / 5) - (clan ? 0 : 2)));
    cost.add("cockpit", 200000);
    value.add("cockpit", t);
    cost.add("life support", 50000);
    value.add("life support", 2 * t);
    cost.add("sensors", 2000 * t);
    value.add("sensors", 2 * t);
    cost.add("musculature", 2000 * t);

    cost.add("internal structure", 400 * t);
    value.add_rounded("structure points", p.structure_points);

    // Six whole terms: their sum is exact, as one term or six.
    cost.add("actuators", (100 + 50 + 80 + 150 + 80 + 120) * t);
    value.add("actuators", 8 * t);

    const std::int32_t rating = nearest(p.engine_rating);
    if (d.engine_type == EngineType::XL) {
        // The product is formed in int32, 800,000,000 at 100 tons and rating 400, and only the
        // division is in double, which keeps the fraction.
        cost.add("engine", static_cast<double>(20000 * t * rating) / 75);
        value.add("engine", 6 * t);
    } else {
        cost.add("engine", static_cast<double>(5000 * t * rating) / 75);
        value.add("engine", 3 * t);
    }

    cost.add("gyro", 300000 * nearest(p.gyro_tons));
    value.add("gyro", 2 * t);

    if (d.jump_mp > 0) {
        cost.add("jump jets", t * std::sqrt(static_cast<double>(d.jump_mp)) * 200);
        value.add("jump jets", t * d.jump_mp);
    }

    const std::int32_t heat_sinks = p.heat_sinks;
    if (d.heat_sink_type == HeatSinkType::Double) {
        cost.add("heat sinks", 6000 * heat_sinks);
        value.add("heat sinks", 2 * heat_sinks * t);
    } else {
        // Single sinks cost only beyond the tenth, double sinks from the first: 12 sinks cost 4000
        // or 72000.
        cost.add("heat sinks", 2000 * (heat_sinks > 10 ? heat_sinks - 10 : 0));
        value.add("heat sinks", heat_sinks * t);
    }

    const std::int32_t armor_tons = nearest(p.armor_tons);
    cost.add("armor", (d.armor_type == ArmorType::Standard ? 10000 : 20000) * armor_tons);
    value.add_rounded("armor", p.armor_factor <= p.max_armor ? p.armor_factor : p.max_armor);

    // The mounted list starts at 1 and ends at the first empty name, so an item behind a gap would
    // not be counted.
    for (int slot = 1; slot <= mounted_slots && !d.mounted_names[slot].empty(); ++slot) {
        const ItemValues& item = d.mounted_values[slot];
        const std::string name(item_name(d.mounted_names[slot]));
        cost.add(name.c_str(), item[Attribute::Cost]);
        value.add(name, nearest(item[Attribute::CombatValue]));
        // Damage and heat are rounded after each item: three items of 2.3 run 2, 4, 6, where
        // rounding once at the end would give 7.
        figures.weapon_damage =
            static_cast<std::int16_t>(nearest(figures.weapon_damage + item[Attribute::Damage]));
        figures.weapon_heat =
            static_cast<std::int16_t>(nearest(figures.weapon_heat + item[Attribute::Heat]));
    }

    if (d.lam_conversion) cost.add("LAM conversion", nearest(cost.sum()) * 0.75);
    // Taken on the sum with the LAM share in it: 1,000,000 becomes 1,750,000, then 2,187,500.
    if (clan) cost.add("clan", nearest(cost.sum()) * 0.25);
    const double rounded = nearest(cost.sum());
    cost.becomes("rounding", rounded);
    // Not rounded again: 2,000,001 at 50 tons becomes 3,000,001.5.
    cost.becomes("weight factor", rounded * (t / 100.0 + 1));

    figures.construction_cost = cost.sum();
    figures.combat_value = value.value();
    return figures;
}

}  // namespace foundry
