/*
 * Checks which parts of a used design survive a reset. A helper builds a design with its fields
 * filled in, each test resets a copy of it, and the original supplies the values that should have
 * been kept. The first test compares the whole state with a freshly reset design, and the second
 * names the kept fields one at a time.
 */
#include <gtest/gtest.h>

#include "foundry/state/design_state.hpp"

namespace {

using foundry::DesignState;

// A design as the screens leave it after a full round of choices.
DesignState used_design() {
    // A field added to DesignState needs a value here that differs from its reset value. Otherwise
    // the comparison below passes whether or not the reset clears that field. The values are
    // assigned directly, so no rule checks that they fit together.
    DesignState d;
    foundry::reset_design(d);
    d.tech_base = foundry::TechBase::InnerSphere;
    d.engine_type = foundry::EngineType::Standard;
    d.heat_sink_type = foundry::HeatSinkType::Single;
    d.structure_type = foundry::StructureType::Standard;
    d.armor_type = foundry::ArmorType::FerroFibrous;
    d.tonnage = 75;
    d.tonnage_remaining = 3.5f;
    d.structure_tons = 7.5f;
    d.engine_tons = 15.5f;
    d.gyro_tons = 3;
    d.cockpit_tons = 4;
    d.jump_jet_tons = 2;
    d.armor_tons = 12;
    d.lam_tons = 7.5f;
    d.extra_heat_sinks = 4;
    d.walk_mp = 4;
    d.engine_rating = 300;
    d.run_mp = 6;
    d.jump_mp = 2;
    d.engine_crits = 6;
    d.engine_sink_case = foundry::EngineSinkCase::HoldsMore;
    d.engine_sink_difference = 2;
    d.heat_sinks = 14;
    d.sink_dissipation = 1;
    d.weapon_heat = 13;
    d.weapon_damage = 25;
    d.crits_remaining = 9;
    d.structure_crits = 14;
    d.armor_crits = 14;
    d.armor_factor = 215;
    d.max_armor = 231;
    // The structure table's column for this tonnage: 5 * (14 + 1) = 75.
    d.tonnage_class = 14;
    d.head_armor = 9;
    d.center_torso_armor = 30;
    d.center_torso_rear_armor = 10;
    d.right_torso_armor = 20;
    d.right_torso_rear_armor = 7;
    d.left_torso_armor = 20;
    d.left_torso_rear_armor = 7;
    d.right_arm_armor = 22;
    d.left_arm_armor = 22;
    d.right_leg_armor = 28;
    d.left_leg_armor = 28;
    d.masc_fitted = true;
    d.catalog_count = 67;
    d.combat_value = 1234;
    d.construction_cost = 9876543.5;
    d.masc_position = 35;
    d.targeting_computer_position = 0;
    // Both tables are filled from index 1 to their last entry, so a reset that stops short of the
    // end leaves a visible remainder.
    for (int c = 1; c <= foundry::tonnage_classes; ++c) d.structure_table[c] = {5, 5, 5, 5, 5};
    for (int e = 1; e <= foundry::engine_entries; ++e) d.engine_table[e] = {5, 5};
    d.catalog_names[1] = "MEDIUM LASER";
    d.catalog_values[1] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    for (int slot = 1; slot <= 3; ++slot) {
        d.mounted_names[slot] = "LRM 10";
        d.mounted_values[slot] = {2, 2, 2, 2, 2, 2, 2};
    }
    d.mounted_values[24] = {9, 9, 9};  // values behind the packed list are cleared too
    return d;
}

// Whatever a design held, a reset leaves what a reset of a fresh one leaves, but for the
// fields the next design's screens and loading overwrite before they use them.
TEST(ResetDesign, LeavesNothingOfTheLastDesignButWhatItKeeps) {
    const DesignState before = used_design();
    DesignState d = before;
    foundry::reset_design(d);

    // The expected state starts as a reset design and takes over just the kept fields from the
    // used one. This list is therefore the exact contract: a field missing from it must be
    // cleared, and a field in it must come through unchanged. Moving a field from one group to the
    // other means changing this list together with the reset.
    DesignState expected;
    foundry::reset_design(expected);
    expected.engine_sink_case = before.engine_sink_case;
    expected.engine_sink_difference = before.engine_sink_difference;
    expected.weapon_heat = before.weapon_heat;
    expected.weapon_damage = before.weapon_damage;
    expected.max_armor = before.max_armor;
    expected.tonnage_class = before.tonnage_class;
    expected.catalog_count = before.catalog_count;
    expected.catalog_names = before.catalog_names;
    expected.catalog_values = before.catalog_values;
    expected.masc_position = before.masc_position;
    expected.targeting_computer_position = before.targeting_computer_position;
    EXPECT_TRUE(d == expected);
}

// The whole-state comparison above reports only true or false. These separate checks show which
// kept field was lost, and with what values.
TEST(ResetDesign, KeepsWhatTheNextDesignOverwritesBeforeUse) {
    const DesignState before = used_design();
    DesignState d = before;
    foundry::reset_design(d);
    EXPECT_EQ(d.engine_sink_case, before.engine_sink_case);
    EXPECT_EQ(d.engine_sink_difference, before.engine_sink_difference);
    EXPECT_EQ(d.weapon_heat, before.weapon_heat);
    EXPECT_EQ(d.weapon_damage, before.weapon_damage);
    EXPECT_EQ(d.max_armor, before.max_armor);
    EXPECT_EQ(d.tonnage_class, before.tonnage_class);
    EXPECT_EQ(d.catalog_count, before.catalog_count);
    EXPECT_EQ(d.catalog_names, before.catalog_names);
    EXPECT_EQ(d.catalog_values, before.catalog_values);
}

}  // namespace
