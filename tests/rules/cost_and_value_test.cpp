#include "foundry/rules/cost_and_value.hpp"

#include <gtest/gtest.h>

#include "foundry/rules/design_figures.hpp"

namespace {

using foundry::DesignState;

// What cost and value are worked out from: the choices and the figures derived from them.
struct Priced {
    foundry::Choices chosen;
    foundry::PricedFigures figures;
};

// The structure points of the real tonnage classes.
float structure_points_of(std::int16_t tonnage) {
    switch (tonnage) {
        case 20:
            return 33;
        case 50:
            return 83;
        case 55:
            return 91;
        default:
            return 152;  // 100 tons
    }
}

// A bare Inner Sphere design: standard engine of rating 0, ten single heat sinks, no armor.
Priced inner_sphere(std::int16_t tonnage) {
    Priced d;
    d.chosen.tonnage = tonnage;
    d.chosen.tech_base = foundry::TechBase::InnerSphere;
    d.chosen.engine_type = foundry::EngineType::Standard;
    d.chosen.heat_sink_type = foundry::HeatSinkType::Single;
    d.figures.heat_sinks = 10;
    d.figures.structure_points = structure_points_of(tonnage);
    d.figures.max_armor = 2 * d.figures.structure_points + 3;
    return d;
}

// The worked cost example: 50 tons, Inner Sphere, standard engine 250, gyro 3, ten single
// heat sinks, 8 tons of standard armor, nothing mounted.
Priced inner_sphere_50() {
    Priced d = inner_sphere(50);
    d.figures.engine_rating = 250;
    d.chosen.walk_mp = 5;
    d.figures.gyro_tons = 3;
    d.chosen.armor_type = foundry::ArmorType::Standard;
    d.figures.armor_tons = 8;
    d.figures.armor_factor = 128;
    return d;
}

foundry::CostAndValue computed(const Priced& d) {
    return foundry::cost_and_value(d.chosen, d.figures);
}
double computed_cost(const Priced& d) {
    return computed(d).construction_cost;
}
std::int16_t computed_value(const Priced& d) {
    return computed(d).combat_value;
}

// The structure table's column of the tonnage gives the most armor points; a tonnage it does
// not list, or an empty table, keeps what the design carries from the one before.
TEST(LookupStructure, FindsTheTonnageColumnOrKeepsWhatTheDesignCarries) {
    DesignState d;
    const std::array<std::array<float, 9>, 4> columns{{{20, 6, 5, 5, 3, 3, 4, 4, 3},
                                                       {50, 16, 12, 12, 8, 8, 12, 12, 3},
                                                       {55, 18, 13, 13, 9, 9, 13, 13, 3},
                                                       {100, 31, 21, 21, 17, 17, 21, 21, 3}}};
    for (int column = 1; column <= 4; ++column)
        for (int row = 1; row <= 9; ++row)
            d.tables.structure_table[column].row(row) = columns[column - 1][row - 1];
    d.carried.tonnage_class = 7;
    d.carried.max_armor = 99;
    d.chosen.tonnage = 55;
    EXPECT_EQ(foundry::design_figures(d).tonnage_class, 3);
    EXPECT_EQ(foundry::design_figures(d).max_armor, 185);  // twice the 91 points, and 3

    d.chosen.tonnage = 45;
    DesignState empty;
    empty.chosen.tonnage = 50;
    empty.carried = d.carried;
    for (const DesignState* s : {&d, &empty}) {
        EXPECT_EQ(foundry::design_figures(*s).tonnage_class, 7);
        EXPECT_EQ(foundry::design_figures(*s).max_armor, 99);
        EXPECT_EQ(foundry::design_figures(*s).structure_points, 0);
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
    Priced d = inner_sphere(20);
    d.figures.engine_rating = 120;
    d.figures.gyro_tons = 2;
    d.chosen.armor_type = foundry::ArmorType::Standard;
    d.figures.armor_tons = 2.5f;
    d.figures.armor_factor = 40;
    EXPECT_EQ(computed_value(d), 600 + 33 + 40);

    // The Clan base value drops the "- 2": 50 tons start at 500 rather than 400.
    Priced clan = inner_sphere_50();
    clan.chosen.tech_base = foundry::TechBase::Clan;
    EXPECT_EQ(computed_value(clan) - computed_value(inner_sphere_50()), 100);
}

TEST(ComputeCostAndValue, XlEngineCostsFourTimesTheStandardTerm) {
    Priced xl = inner_sphere_50();
    xl.chosen.engine_type = foundry::EngineType::XL;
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
        Priced d = inner_sphere_50();
        d.chosen.heat_sink_type = c.type;
        d.figures.heat_sinks = c.heat_sinks;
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
        Priced d = inner_sphere_50();
        d.chosen.jump_mp = c.jump_mp;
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
        Priced d = inner_sphere_50();
        d.chosen.armor_type = c.type;
        d.figures.armor_tons = c.tons;
        d.figures.armor_factor = c.factor;
        EXPECT_EQ(computed_cost(d), c.cost);
        EXPECT_EQ(computed_value(d), c.value);
    }
}

TEST(ComputeCostAndValue, SurchargesApplyLamThenClanThenWeightFactor) {
    Priced lam = inner_sphere_50();
    lam.chosen.lam_conversion = true;
    // 2312333 1/3 + 2312333 x 0.75 = 4046583 1/12, rounded, times 1.5.
    EXPECT_EQ(computed_cost(lam), 6069874.5);

    Priced clan = inner_sphere_50();
    clan.chosen.tech_base = foundry::TechBase::Clan;
    // 2312333 1/3 + 2312333 x 0.25 = 2890416 7/12, rounded to 2890417, times 1.5.
    EXPECT_EQ(computed_cost(clan), 4335625.5);

    // An item costing 8 makes the order show: the Clan surcharge taken first would give
    // 7587370.5.
    Priced both = inner_sphere_50();
    both.chosen.lam_conversion = true;
    both.chosen.tech_base = foundry::TechBase::Clan;
    both.chosen.mounted_names[1] = "A-POD             ";
    both.chosen.mounted_values[1][foundry::Attribute::Cost] = 8;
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
        Priced d = inner_sphere(c.tonnage);
        d.chosen.mounted_names[1] = "C3 MASTER         ";
        d.chosen.mounted_values[1][foundry::Attribute::Cost] = c.item_cost;
        EXPECT_DOUBLE_EQ(computed_cost(d), c.cost);
    }
}

TEST(ComputeCostAndValue, MountedEquipmentUpToTheFirstEmptyName) {
    Priced d = inner_sphere_50();
    auto mount = [&d](int slot, const char* name, float heat, float damage, float value,
                      float cost) {
        d.chosen.mounted_names[slot] = name;
        d.chosen.mounted_values[slot][foundry::Attribute::Heat] = heat;
        d.chosen.mounted_values[slot][foundry::Attribute::Damage] = damage;
        d.chosen.mounted_values[slot][foundry::Attribute::CombatValue] = value;
        d.chosen.mounted_values[slot][foundry::Attribute::Cost] = cost;
    };
    mount(1, "MEDIUM LASER      ", 3, 5, 46, 40000);
    mount(2, "MG HALF AMMO      ", 0, 0, 0.5f, 500);    // value 0.5 rounds to 0 on its own
    mount(3, "MG HALF AMMO      ", 0, 0, 1.5f, 500);    // and 1.5 to 2
    mount(5, "LARGE LASER       ", 8, 8, 123, 100000);  // behind the free slot 4: not counted
    const std::int16_t base_value = computed_value(inner_sphere_50());
    const foundry::CostAndValue figures = computed(d);
    EXPECT_EQ(figures.combat_value, base_value + 46 + 0 + 2);
    EXPECT_EQ(figures.construction_cost, 3529999.5);  // 2312333 1/3 + 41000, times 1.5
    EXPECT_EQ(figures.weapon_heat, 3);
    EXPECT_EQ(figures.weapon_damage, 5);

    // A second run starts from zero.
    EXPECT_EQ(computed(d).weapon_heat, 3);
    EXPECT_EQ(computed(d).combat_value, base_value + 48);
}

// Every slot full: the last counts as the first does. It holds a large laser, the others a
// medium laser each, so that a count that stops short shows in every figure.
TEST(ComputeCostAndValue, EveryMountedSlotCountsTheLastIncluded) {
    Priced d = inner_sphere_50();
    for (int slot = 1; slot <= foundry::mounted_slots; ++slot) {
        const bool last = slot == foundry::mounted_slots;
        d.chosen.mounted_names[slot] = last ? "LARGE LASER       " : "MEDIUM LASER      ";
        d.chosen.mounted_values[slot][foundry::Attribute::Heat] = last ? 8 : 3;
        d.chosen.mounted_values[slot][foundry::Attribute::Damage] = last ? 8 : 5;
        d.chosen.mounted_values[slot][foundry::Attribute::CombatValue] = last ? 123 : 46;
        d.chosen.mounted_values[slot][foundry::Attribute::Cost] = last ? 100000 : 40000;
    }
    const foundry::CostAndValue figures = computed(d);
    EXPECT_EQ(figures.weapon_heat, 77);     // 23 x 3 + 8
    EXPECT_EQ(figures.weapon_damage, 123);  // 23 x 5 + 8
    EXPECT_EQ(figures.combat_value, 3192);  // 2011 + 23 x 46 + 123
    // 2312333 1/3 + 23 x 40000 + 100000 = 3332333 1/3, times 1.5.
    EXPECT_EQ(figures.construction_cost, 4998499.5);
}

TEST(ComputeCostAndValue, MascAddsTonnageToValueOnlyAndTargetingComputerNothing) {
    Priced d = inner_sphere_50();
    d.chosen.mounted_names[1] = "MASC              ";
    d.chosen.mounted_values[1][foundry::Attribute::Tons] = 2;
    d.chosen.mounted_values[1][foundry::Attribute::Crits] = 2;
    d.chosen.mounted_values[1][foundry::Attribute::CombatValue] = 50;
    d.chosen.mounted_names[2] = "TARGETING COMPUTER";
    d.chosen.mounted_values[2][foundry::Attribute::Tons] = 3;
    d.chosen.mounted_values[2][foundry::Attribute::Crits] = 3;
    EXPECT_EQ(computed_value(d), computed_value(inner_sphere_50()) + 50);
    EXPECT_EQ(computed_cost(d), computed_cost(inner_sphere_50()));
}

}  // namespace
