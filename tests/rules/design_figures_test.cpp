// The one pass of a design's figures: each figure against the parts it is made of, on sample
// designs with known sheets and on random designs made through the choice routines.
#include "foundry/rules/design_figures.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

#include "foundry/rules/number_text.hpp"
#include "support/design_fixture.hpp"
#include "support/test_support.hpp"

namespace foundry {

void PrintTo(const Part& p, std::ostream* os) {
    *os << p.name << " " << p.tons << " t " << p.slots << " slots";
}
void PrintTo(const Term& t, std::ostream* os) {
    *os << t.name << " " << number_text(t.amount);
}

namespace {

using test_support::SampleDesign;

struct FiguresOf : ::testing::Test {
    FiguresOf() { dir.copy_data_files(); }
    test_support::TempDir dir;
    DesignState design;
};

double sum_of(const std::vector<Term>& terms) {
    double sum = 0;
    for (const Term& term : terms) sum += term.amount;
    return sum;
}

// Every figure is the sum of its parts, to the last digit the screens show.
void expect_parts_add_up(const DesignState& d, const DesignFigures& f) {
    double tons = 0;
    int slots = 0;
    for (const Part& part : f.parts) {
        tons += part.tons;
        slots += part.slots;
    }
    EXPECT_EQ(tons, static_cast<double>(d.chosen.tonnage) - f.tons_left);
    EXPECT_EQ(slots, critical_slots - f.slots_left);
    EXPECT_EQ(sum_of(f.cost_terms), f.construction_cost);
    EXPECT_EQ(number_text(sum_of(f.cost_terms)), number_text(f.construction_cost));
    EXPECT_EQ(sum_of(f.value_terms), f.combat_value);
    EXPECT_EQ(f.armor.placed, f.armor.by_location.total());
    EXPECT_EQ(f.armor.placed, std::nearbyint(std::min(f.armor.bought, f.armor.maximum)));
}

// The design built by keys in the terminal: 7.5 tons and 3 slots left (one added heat sink
// sits in the engine), combat value 3116,
// cost 15,838,504.50 on its sheet.
TEST_F(FiguresOf, TheFullInnerSphereDesignPartByPart) {
    test_support::make_full_sphere_design(design);
    const DesignState before = design;
    const DesignFigures f = design_figures(design);
    EXPECT_TRUE(design == before);

    const std::vector<Part> parts{
        {"structure", 2.75f, 14}, {"engine", 7.75f, 6},
        {"gyro", 3, 0},           {"cockpit", 3, 0},
        {"heat sinks", 3, 2},     {"jump jets", 2.5f, 5},
        {"armor", 10.5f, 14},     {"LAM conversion", 5.5f, 0},
        {"SMALL LASER", 0.5f, 1}, {"MEDIUM LASER", 1, 1},
        {"MASC", 3, 3},           {"LRM 10", 5, 2},
    };
    EXPECT_EQ(f.parts, parts);
    EXPECT_EQ(f.tons_left, 7.5f);
    EXPECT_EQ(f.slots_left, 3);
    EXPECT_EQ(f.combat_value, 3116);
    EXPECT_EQ(f.construction_cost, 15838504.5);
    EXPECT_EQ(f.weapon_heat, 8);
    EXPECT_EQ(f.weapon_damage, 18);
    EXPECT_EQ(f.heat_dissipation, 13);
    EXPECT_EQ(f.armor.bought, 188);
    EXPECT_EQ(f.armor.maximum, 185);
    EXPECT_EQ(f.armor.placed, 185);
    // The 55-ton column: centre torso 18, as the sheet shows.
    EXPECT_EQ(f.tonnage_class, 10);
    EXPECT_EQ(design.tables.structure_table[f.tonnage_class][StructureRow::CenterTorso], 18);
    expect_parts_add_up(design, f);
}

// The plain 50-ton design of the program-flow screen: combat value 1883, cost 2648500.5,
// 31.5 tons and 49 slots left.
TEST_F(FiguresOf, ThePlainInnerSphereDesign) {
    SampleDesign(design, 50, test_support::sphere_standard_single).speed(4);
    const DesignFigures f = design_figures(design);
    EXPECT_EQ(f.combat_value, 1883);
    EXPECT_EQ(f.construction_cost, 2648500.5);
    EXPECT_EQ(f.weapon_damage, 0);
    EXPECT_EQ(f.weapon_heat, 0);
    EXPECT_EQ(f.tons_left, 31.5f);
    EXPECT_EQ(f.slots_left, 49);
    expect_parts_add_up(design, f);
}

// The worked cost example: 50 tons, Inner Sphere, standard engine 250, gyro 3, ten single
// heat sinks, 8 tons of standard armor. The engine's third is rounded off before the
// weight factor of 1.5 leaves the half.
TEST_F(FiguresOf, TheWorkedCostExampleTermByTerm) {
    SampleDesign(design, 50, test_support::sphere_standard_single)
        .speed(5)
        .armor(ArmorType::Standard, 16);
    const DesignFigures f = design_figures(design);
    const double engine = 5000.0 * 50 * 250 / 75;
    const std::vector<Term> cost{
        {"cockpit", 200000},
        {"life support", 50000},
        {"sensors", 100000},
        {"musculature", 100000},
        {"internal structure", 20000},
        {"actuators", 29000},
        {"engine", engine},
        {"gyro", 900000},
        {"heat sinks", 0},
        {"armor", 80000},
        {"rounding", 2312333 - (1479000 + engine)},
        {"weight factor", 2312333 * 0.5},
    };
    EXPECT_EQ(f.cost_terms, cost);
    EXPECT_EQ(f.construction_cost, 3468499.5);
    // 400 + 250 for the base, 83 structure points, 400 actuators, 150 engine, 100 gyro, 500
    // heat sinks, 128 armor points.
    const std::vector<Term> value{
        {"base", 400},
        {"cockpit", 50},
        {"life support", 100},
        {"sensors", 100},
        {"structure points", 83},
        {"actuators", 400},
        {"engine", 150},
        {"gyro", 100},
        {"heat sinks", 500},
        {"armor", 128},
    };
    EXPECT_EQ(f.value_terms, value);
    EXPECT_EQ(f.combat_value, 2011);
    expect_parts_add_up(design, f);
}

// The surcharges come after the items, in the rule's order, each its own term.
TEST_F(FiguresOf, SurchargesAreTermsOfTheirOwn) {
    SampleDesign(design, 30, test_support::clan_xl_endo).speed(6).jump_jets(2).lam();
    const DesignFigures f = design_figures(design);
    std::vector<std::string> last;
    for (std::size_t i = f.cost_terms.size() - 4; i < f.cost_terms.size(); ++i)
        last.push_back(f.cost_terms[i].name);
    EXPECT_EQ(last,
              (std::vector<std::string>{"LAM conversion", "clan", "rounding", "weight factor"}));
    expect_parts_add_up(design, f);
}

// Random designs made through the choice routines, every choice within what the dialogs
// offer.
TEST_F(FiguresOf, RandomDesignsAddUp) {
    std::mt19937 random(20270102);
    for (int round = 0; round < 300; ++round) {
        const std::string made = test_support::make_random_design(design, random);
        SCOPED_TRACE(made + " round " + std::to_string(round));
        const DesignFigures f = design_figures(design);
        expect_parts_add_up(design, f);
        EXPECT_GE(f.tons_left, 0);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace foundry
