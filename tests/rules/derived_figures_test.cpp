// The derived figures of whole designs built through the choice routines, against the
// figures their screens and record sheets show.
#include <gtest/gtest.h>

#include "foundry/rules/design_figures.hpp"
#include "support/design_fixture.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

using test_support::SampleDesign;

struct DerivedFiguresOf : ::testing::Test {
    DerivedFiguresOf() { dir.copy_data_files(); }
    test_support::TempDir dir;
    DesignState design;
};

// The whole design built by keys in the terminal: its record sheet shows damage 18, heat 8,
// combat value 3116 and cost 15,838,504.50.
TEST_F(DerivedFiguresOf, TheFullInnerSphereDesign) {
    test_support::make_full_sphere_design(design);
    const DesignState before = design;
    const DerivedFigures figures = compute_derived_figures(design);
    EXPECT_TRUE(design == before);  // nothing of the design changes
    EXPECT_EQ(figures.combat_value, 3116);
    EXPECT_EQ(figures.construction_cost, 15838504.5);
    EXPECT_EQ(figures.weapon_damage, 18);
    EXPECT_EQ(figures.weapon_heat, 8);
    // The 55-ton column: centre torso 18, as the sheet shows.
    EXPECT_EQ(figures.tonnage_class, 10);
    EXPECT_EQ(design.structure_table[figures.tonnage_class][StructureRow::CenterTorso], 18);

    update_derived_figures(design);
    EXPECT_EQ(design.combat_value, figures.combat_value);
    EXPECT_EQ(design.construction_cost, figures.construction_cost);
    EXPECT_EQ(design.weapon_damage, figures.weapon_damage);
    EXPECT_EQ(design.weapon_heat, figures.weapon_heat);
    EXPECT_EQ(design.tonnage_class, figures.tonnage_class);
    EXPECT_EQ(design.max_armor, figures.max_armor);
}

// The plain 50-ton design of the program-flow screen: combat value 1883, cost 2648500.5.
TEST_F(DerivedFiguresOf, ThePlainInnerSphereDesign) {
    SampleDesign(design, 50, test_support::sphere_standard_single).speed(4);
    const DerivedFigures figures = compute_derived_figures(design);
    EXPECT_EQ(figures.combat_value, 1883);
    EXPECT_EQ(figures.construction_cost, 2648500.5);
    EXPECT_EQ(figures.weapon_damage, 0);
    EXPECT_EQ(figures.weapon_heat, 0);
}

}  // namespace
}  // namespace foundry
