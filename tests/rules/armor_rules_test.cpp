#include "foundry/rules/armor_rules.hpp"

#include <gtest/gtest.h>

#include <string>

namespace foundry {
namespace {

// A design whose tonnage stands in the structure table with `structure_points` in all,
// so that max_armor is 2 x structure_points + 3.
DesignState design_with_structure(float structure_points, float tonnage_remaining) {
    DesignState design;
    reset_design(design);
    design.tonnage = 50;
    design.structure_table[1][1] = 50;
    design.structure_table[1][2] = structure_points;
    design.tonnage_remaining = tonnage_remaining;
    choose_standard_armor(design);
    return design;
}

TEST(ArmorRules, TypeButtonsGiveBackThePreviousSlots) {
    DesignState design;
    reset_design(design);
    design.tech_base = "SPHERE";
    design.crits_remaining = 40;

    choose_ferro_fibrous(design);
    EXPECT_EQ(design.armor_type, "FERRO-FIBROUS");
    EXPECT_FLOAT_EQ(design.armor_multiplier, 1.12f);
    EXPECT_EQ(design.crits_remaining, 26);
    choose_ferro_fibrous(design);
    EXPECT_EQ(design.crits_remaining, 26);  // charged once
    choose_standard_armor(design);
    EXPECT_EQ(design.armor_type, "STANDARD");
    EXPECT_FLOAT_EQ(design.armor_multiplier, 1.0f);
    EXPECT_EQ(design.armor_crits, 0);
    EXPECT_EQ(design.crits_remaining, 40);

    design.tech_base = "CLAN";
    choose_ferro_fibrous(design);
    EXPECT_FLOAT_EQ(design.armor_multiplier, 1.2f);
    EXPECT_EQ(design.crits_remaining, 33);
}

TEST(ArmorRules, PointsPerTypeAndTechnologyBase) {
    const struct {
        std::string tech_base;
        bool ferro;
        float tons;
        float points;
    } cases[] = {
        {"SPHERE", true, 10, 179},                              // 179.2 cut
        {"CLAN", true, 10, 192},    {"SPHERE", true, 0.5f, 8},  // 8.96 cut
        {"SPHERE", false, 11, 176}, {"CLAN", false, 0.5f, 8},  {"SPHERE", true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tech_base + (c.ferro ? " ferro-fibrous " : " standard ") +
                     std::to_string(c.tons));
        DesignState design;
        reset_design(design);
        design.tech_base = c.tech_base;
        if (c.ferro)
            choose_ferro_fibrous(design);
        else
            choose_standard_armor(design);
        EXPECT_FLOAT_EQ(armor_points(design, c.tons), c.points);
    }
}

TEST(ArmorRules, ScrollMaximumSearchesTheNeedAndStopsAtTheTonsLeft) {
    const struct {
        float structure_points;
        float tonnage_remaining;
        std::int16_t half_tons;
    } cases[] = {
        {83, 50, 22},  // max_armor 169: 10.5 tons give 168 points, 11 tons reach it
        {83, 11, 22},  // exactly the need is left
        {83, 10.5f, 21}, {83, 3.25f, 6},
        {83, 3.75f, 7},  // not 8: that would buy a quarter ton more than is left
        {83, 0, 0},      {83, -2.5f, 0},
        {0, 50, 1},  // a maximum of 3 points still takes a half ton
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.structure_points) + " points, " +
                     std::to_string(c.tonnage_remaining) + " tons left");
        DesignState design = design_with_structure(c.structure_points, c.tonnage_remaining);
        EXPECT_EQ(armor_scroll_maximum(design), c.half_tons);
        EXPECT_FLOAT_EQ(design.max_armor, 2 * c.structure_points + 3);
    }
}

TEST(ArmorRules, ScrollMaximumEndsWithoutPoints) {
    DesignState design = design_with_structure(83, 6);
    design.armor_multiplier = 0;  // no type chosen yet
    EXPECT_EQ(armor_scroll_maximum(design), 12);
}

TEST(ArmorRules, CommitChargesTheTonsAndSpreadsThePoints) {
    DesignState design = design_with_structure(83, 20);
    design.max_armor = 169;
    design.armor_tons = 11;
    commit_armor(design);
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 9);
    EXPECT_FLOAT_EQ(design.armor_factor, 176);
    const int sum = design.head_armor + design.center_torso_armor + design.center_torso_rear_armor +
                    design.right_torso_armor + design.right_torso_rear_armor +
                    design.left_torso_armor + design.left_torso_rear_armor +
                    design.right_arm_armor + design.left_arm_armor + design.right_leg_armor +
                    design.left_leg_armor;
    EXPECT_EQ(sum, 169);  // capped at max_armor

    give_back_armor_tons(design);
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 20);
    EXPECT_FLOAT_EQ(design.armor_tons, 0);
    commit_armor(design);
    EXPECT_FLOAT_EQ(design.armor_factor, 0);
    EXPECT_EQ(design.head_armor, 0);
    EXPECT_EQ(design.center_torso_armor, 0);
}

}  // namespace
}  // namespace foundry
