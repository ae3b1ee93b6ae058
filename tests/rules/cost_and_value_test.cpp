#include "foundry/rules/cost_and_value.hpp"

#include <gtest/gtest.h>

namespace {

using foundry::DesignState;

// Structure points of the real tonnage classes (row order: tonnage, centre torso, two side
// torsos, two arms, two legs, head).
void put_structure(DesignState& d, int column, std::array<float, 9> rows) {
    for (int row = 1; row <= 9; ++row) d.structure_table[column].row(row) = rows[row - 1];
}

DesignState with_structure() {
    DesignState d;
    put_structure(d, 1, {20, 6, 5, 5, 3, 3, 4, 4, 3});          // 33 points
    put_structure(d, 2, {50, 16, 12, 12, 8, 8, 12, 12, 3});     // 83 points
    put_structure(d, 3, {55, 18, 13, 13, 9, 9, 13, 13, 3});     // 91 points
    put_structure(d, 4, {100, 31, 21, 21, 17, 17, 21, 21, 3});  // 152 points
    return d;
}

// A bare Inner Sphere design: standard engine of rating 0, ten single heat sinks, no armor.
DesignState inner_sphere(std::int16_t tonnage) {
    DesignState d = with_structure();
    d.tonnage = tonnage;
    d.tech_base = foundry::TechBase::InnerSphere;
    d.engine_type = foundry::EngineType::Standard;
    d.heat_sinks = 10;
    d.heat_sink_type = foundry::HeatSinkType::Single;
    return d;
}

// The worked cost example: 50 tons, Inner Sphere, standard engine 250, gyro 3, ten single
// heat sinks, 8 tons of standard armor, nothing mounted.
DesignState inner_sphere_50() {
    DesignState d = inner_sphere(50);
    d.engine_rating = 250;
    d.walk_mp = 5;
    d.gyro_tons = 3;
    d.armor_type = foundry::ArmorType::Standard;
    d.armor_tons = 8;
    d.armor_factor = 128;
    return d;
}

double computed_cost(DesignState d) {
    foundry::update_derived_figures(d);
    return d.construction_cost;
}

std::int16_t computed_value(DesignState d) {
    foundry::update_derived_figures(d);
    return d.combat_value;
}

TEST(LookupStructure, FindsTheTonnageColumnAndSetsTheMaximum) {
    DesignState d = with_structure();
    d.tonnage = 55;
    foundry::update_derived_figures(d);
    EXPECT_EQ(d.tonnage_class, 3);
    EXPECT_EQ(d.max_armor, 185);  // twice the 91 structure points, and 3
}

TEST(LookupStructure, UnknownTonnageOrEmptyTableChangesNothing) {
    DesignState d = with_structure();
    d.tonnage_class = 7;
    d.max_armor = 99;
    d.tonnage = 45;
    foundry::update_derived_figures(d);
    DesignState empty;
    empty.tonnage = 50;
    empty.tonnage_class = 7;
    empty.max_armor = 99;
    foundry::update_derived_figures(empty);
    for (const DesignState* s : {&d, &empty}) {
        EXPECT_EQ(s->tonnage_class, 7);
        EXPECT_EQ(s->max_armor, 99);
    }
}

TEST(ComputeCostAndValue, WorkedCostExample) {
    // 499000 for the parts priced by the ton, 833333 1/3 for the engine, 900000 for the
    // gyro and 80000 for the armor: 2312333 1/3 rounds to 2312333, times 1.5 leaves the half.
    EXPECT_EQ(computed_cost(inner_sphere_50()), 3468499.5);
    // Its value, worked the same way: 400 + 250 for the base, 83 structure points, 400 for
    // the actuators, 150 engine, 100 gyro, 500 heat sinks, 128 armor points.
    EXPECT_EQ(computed_value(inner_sphere_50()), 2011);
}

TEST(ComputeCostAndValue, WorkedCombatValueExample) {
    DesignState d = inner_sphere(20);
    d.engine_rating = 120;
    d.gyro_tons = 2;
    d.armor_type = foundry::ArmorType::Standard;
    d.armor_tons = 2.5f;
    d.armor_factor = 40;
    foundry::update_derived_figures(d);
    EXPECT_EQ(d.combat_value, 600 + 33 + 40);
    EXPECT_EQ(d.max_armor, 69);  // set through the structure lookup on the way

    // The Clan base value drops the "- 2": 50 tons start at 500 rather than 400.
    DesignState clan = inner_sphere_50();
    clan.tech_base = foundry::TechBase::Clan;
    EXPECT_EQ(computed_value(clan) - computed_value(inner_sphere_50()), 100);
}

TEST(ComputeCostAndValue, XlEngineCostsFourTimesTheStandardTerm) {
    DesignState xl = inner_sphere_50();
    xl.engine_type = foundry::EngineType::XL;
    // 20000 x 50 x 250 / 75 = 3333333 1/3 in place of 833333 1/3: 4812333 x 1.5.
    EXPECT_EQ(computed_cost(xl), 7218499.5);
    EXPECT_EQ(computed_value(xl) - computed_value(inner_sphere_50()), 3 * 50);
}

TEST(ComputeCostAndValue, HeatSinkPrices) {
    // The worked example (2312333 1/3 before the weight factor of 1.5, value 2011 with 500
    // for its ten single heat sinks) with other heat sinks.
    const struct {
        foundry::HeatSinkType type;
        std::int16_t heat_sinks;
        double cost;
        int value;
    } cases[] = {
        {foundry::HeatSinkType::Single, 10, 3468499.5, 2011},
        // Two beyond the ten free: 4000 more, 2316333 1/3; 600 in the value.
        {foundry::HeatSinkType::Single, 12, 3474499.5, 2111},
        // Fewer than ten cost nothing; 400 in the value.
        {foundry::HeatSinkType::Single, 8, 3468499.5, 1911},
        // Doubles cost 6000 each, none free: 2372333 1/3; 1000 in the value.
        {foundry::HeatSinkType::Double, 10, 3558499.5, 2511},
        // 78000: 2390333 1/3; 1300 in the value.
        {foundry::HeatSinkType::Double, 13, 3585499.5, 2811},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(foundry::text_of(c.type)) + " " + std::to_string(c.heat_sinks));
        DesignState d = inner_sphere_50();
        d.heat_sink_type = c.type;
        d.heat_sinks = c.heat_sinks;
        EXPECT_EQ(computed_cost(d), c.cost);
        EXPECT_EQ(computed_value(d), c.value);
    }
}

TEST(ComputeCostAndValue, JumpJetsGrowWithTheSquareRoot) {
    // The 2312333 1/3 of the worked example, plus 50 x sqrt(jump MP) x 200, times 1.5; the
    // value 2011 plus 50 a jump MP.
    const struct {
        std::int16_t jump_mp;
        double cost;
        int value;
    } cases[] = {
        {0, 3468499.5, 2011},
        {1, 3483499.5, 2061},  // 10000: 2322333 1/3
        {4, 3498499.5, 2211},  // 20000: 2332333 1/3
        {2, 3489712.5, 2111},  // 14142.1356...: 2326475.47
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jump_mp);
        DesignState d = inner_sphere_50();
        d.jump_mp = c.jump_mp;
        EXPECT_EQ(computed_cost(d), c.cost);
        EXPECT_EQ(computed_value(d), c.value);
    }
}

TEST(ComputeCostAndValue, ArmorPricedByRoundedTonsAndValuedUpToTheMaximum) {
    // Without armor the worked example comes to 2232333 1/3 and a value of 1883: standard
    // armor adds 10000 a ton, ferro-fibrous 20000, and a point a point of armor to the value.
    const struct {
        foundry::ArmorType type;
        float tons;
        float factor;
        double cost;
        int value;
    } cases[] = {
        {foundry::ArmorType::Standard, 8, 128, 3468499.5, 2011},      // 2312333 1/3
        {foundry::ArmorType::FerroFibrous, 8, 143, 3588499.5, 2026},  // 2392333 1/3
        {foundry::ArmorType::Standard, 5.5f, 88, 3438499.5, 1971},    // priced as 6 tons
        {foundry::ArmorType::Standard, 6.5f, 104, 3438499.5, 1987},   // priced as 6 tons
        {foundry::ArmorType::Standard, 12, 192, 3528499.5, 2052},     // valued as 169, the
                                                                      // 50-ton maximum
        {foundry::ArmorType::None, 0, 0, 3348499.5, 1883},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(foundry::text_of(c.type)) + " " + std::to_string(c.tons));
        DesignState d = inner_sphere_50();
        d.armor_type = c.type;
        d.armor_tons = c.tons;
        d.armor_factor = c.factor;
        EXPECT_EQ(computed_cost(d), c.cost);
        EXPECT_EQ(computed_value(d), c.value);
    }
}

TEST(ComputeCostAndValue, SurchargesApplyLamThenClanThenWeightFactor) {
    DesignState lam = inner_sphere_50();
    lam.lam_tons = 5;
    // 2312333 1/3 + 2312333 x 0.75 = 4046583 1/12, rounded, times 1.5.
    EXPECT_EQ(computed_cost(lam), 6069874.5);

    DesignState clan = inner_sphere_50();
    clan.tech_base = foundry::TechBase::Clan;
    // 2312333 1/3 + 2312333 x 0.25 = 2890416 7/12, rounded to 2890417, times 1.5.
    EXPECT_EQ(computed_cost(clan), 4335625.5);

    // An item costing 8 makes the order show: the Clan surcharge taken first would give
    // 7587370.5.
    DesignState both = inner_sphere_50();
    both.lam_tons = 5;
    both.tech_base = foundry::TechBase::Clan;
    both.mounted_names[1] = "A-POD             ";
    both.mounted_values[1][foundry::Attribute::Cost] = 8;
    EXPECT_EQ(computed_cost(both), 7587369.0);
}

TEST(ComputeCostAndValue, WeightFactorIsFormedInDouble) {
    const struct {
        std::int16_t tonnage;
        float item_cost;
        double cost;
    } cases[] = {
        {20, 0, 419520},    // 349600 x 1.2
        {100, 0, 1496000},  // 748000 x 2
        // 4723750 x 1.55; a single factor would give 7321812.27475405.
        {55, 4199850, 7321812.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tonnage);
        DesignState d = inner_sphere(c.tonnage);
        d.mounted_names[1] = "C3 MASTER         ";
        d.mounted_values[1][foundry::Attribute::Cost] = c.item_cost;
        EXPECT_DOUBLE_EQ(computed_cost(d), c.cost);
    }
}

TEST(ComputeCostAndValue, MountedEquipmentUpToTheFirstEmptyName) {
    DesignState d = inner_sphere_50();
    auto mount = [&d](int slot, const char* name, float heat, float damage, float value,
                      float cost) {
        d.mounted_names[slot] = name;
        d.mounted_values[slot][foundry::Attribute::Heat] = heat;
        d.mounted_values[slot][foundry::Attribute::Damage] = damage;
        d.mounted_values[slot][foundry::Attribute::CombatValue] = value;
        d.mounted_values[slot][foundry::Attribute::Cost] = cost;
    };
    mount(1, "MEDIUM LASER      ", 3, 5, 46, 40000);
    mount(2, "MG HALF AMMO      ", 0, 0, 0.5f, 500);    // value 0.5 rounds to 0 on its own
    mount(3, "MG HALF AMMO      ", 0, 0, 1.5f, 500);    // and 1.5 to 2
    mount(5, "LARGE LASER       ", 8, 8, 123, 100000);  // behind the free slot 4: not counted
    const std::int16_t base_value = computed_value(inner_sphere_50());
    foundry::update_derived_figures(d);
    EXPECT_EQ(d.combat_value, base_value + 46 + 0 + 2);
    EXPECT_EQ(d.construction_cost, 3529999.5);  // 2312333 1/3 + 41000, times 1.5
    EXPECT_EQ(d.weapon_heat, 3);
    EXPECT_EQ(d.weapon_damage, 5);

    // A second run starts from zero.
    foundry::update_derived_figures(d);
    EXPECT_EQ(d.weapon_heat, 3);
    EXPECT_EQ(d.combat_value, base_value + 48);
}

// Every slot full: the last counts as the first does. It holds a large laser, the others a
// medium laser each, so that a count that stops short shows in every figure.
TEST(ComputeCostAndValue, EveryMountedSlotCountsTheLastIncluded) {
    DesignState d = inner_sphere_50();
    for (int slot = 1; slot <= foundry::mounted_slots; ++slot) {
        const bool last = slot == foundry::mounted_slots;
        d.mounted_names[slot] = last ? "LARGE LASER       " : "MEDIUM LASER      ";
        d.mounted_values[slot][foundry::Attribute::Heat] = last ? 8 : 3;
        d.mounted_values[slot][foundry::Attribute::Damage] = last ? 8 : 5;
        d.mounted_values[slot][foundry::Attribute::CombatValue] = last ? 123 : 46;
        d.mounted_values[slot][foundry::Attribute::Cost] = last ? 100000 : 40000;
    }
    foundry::update_derived_figures(d);
    EXPECT_EQ(d.weapon_heat, 77);     // 23 x 3 + 8
    EXPECT_EQ(d.weapon_damage, 123);  // 23 x 5 + 8
    EXPECT_EQ(d.combat_value, 3192);  // 2011 + 23 x 46 + 123
    // 2312333 1/3 + 23 x 40000 + 100000 = 3332333 1/3, times 1.5.
    EXPECT_EQ(d.construction_cost, 4998499.5);
}

TEST(ComputeCostAndValue, MascAddsTonnageToValueOnlyAndTargetingComputerNothing) {
    DesignState d = inner_sphere_50();
    d.mounted_names[1] = "MASC              ";
    d.mounted_values[1][foundry::Attribute::Tons] = 2;
    d.mounted_values[1][foundry::Attribute::Crits] = 2;
    d.mounted_values[1][foundry::Attribute::CombatValue] = 50;
    d.mounted_names[2] = "TARGETING COMPUTER";
    d.mounted_values[2][foundry::Attribute::Tons] = 3;
    d.mounted_values[2][foundry::Attribute::Crits] = 3;
    EXPECT_EQ(computed_value(d), computed_value(inner_sphere_50()) + 50);
    EXPECT_EQ(computed_cost(d), computed_cost(inner_sphere_50()));
}

}  // namespace
