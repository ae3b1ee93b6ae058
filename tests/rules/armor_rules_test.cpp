/*
 * Exercises the choice of armor type and weight on a design: how many half tons fit, what a commit
 * charges in tons and slots, and how many points it buys and places. A helper builds a design with
 * known structure points and budgets; the tests commit armor to it and read the outcome through
 * design_figures. The half-ton search is also compared with a plain loop over a wide grid of
 * inputs, so a faster search has to keep the same answers.
 */
#include "foundry/rules/armor_rules.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/design_figures.hpp"
#include "support/design_fixture.hpp"

namespace foundry {
namespace {

constexpr auto Ferro = ArmorType::FerroFibrous;
constexpr auto Standard = ArmorType::Standard;

// A design whose tonnage stands in the structure table with `structure_points` in all,
// so that max_armor is 2 x structure_points + 3.
DesignState design_with_structure(float structure_points, float tonnage_remaining,
                                  TechBase base = TechBase::InnerSphere) {
    DesignState design;
    reset_design(design);
    design.chosen.tech_base = base;
    design.chosen.tonnage = 50;
    design.tables.structure_table[1][foundry::StructureRow::Tonnage] = 50;
    // The tests depend on the total alone, so one location carries all the structure points: 83
    // gives a maximum of 169.
    design.tables.structure_table[1][foundry::StructureRow::CenterTorso] = structure_points;
    test_support::leave_budgets(design, tonnage_remaining, 40);
    return design;
}

int armor_sum(const DesignState& d) {
    return design_figures(d).armor.by_location.total();
}

TEST(ArmorRules, TypeGivesBackThePreviousSlotsAndChargesItsOwn) {
    DesignState design = design_with_structure(83, 20);
    // Zero half tons leave the slots of the type as the only charge: 40 - 14 = 26 here, and 40 - 7
    // = 33 for the Clan design below.
    ASSERT_TRUE(commit_armor(design, Ferro, 0));
    EXPECT_EQ(design.chosen.armor_type, Ferro);
    EXPECT_EQ(design_figures(design).slots_left, 26);
    // If the first 14 slots were not given back before charging again, this would leave 12.
    ASSERT_TRUE(commit_armor(design, Ferro, 0));
    EXPECT_EQ(design_figures(design).slots_left, 26);  // charged once
    ASSERT_TRUE(commit_armor(design, Standard, 0));
    EXPECT_EQ(design.chosen.armor_type, Standard);
    EXPECT_EQ(design_figures(design).part(FixedPart::Armor).slots, 0);
    EXPECT_EQ(design_figures(design).slots_left, 40);

    DesignState clan = design_with_structure(83, 20, TechBase::Clan);
    ASSERT_TRUE(commit_armor(clan, Ferro, 0));
    EXPECT_EQ(design_figures(clan).slots_left, 33);
}

TEST(ArmorRules, PointsPerTypeAndTechnologyBase) {
    const struct {
        TechBase base;
        ArmorType type;
        int half_tons;
        float points;
    } cases[] = {
        {TechBase::InnerSphere, Ferro, 20, 179},  // 179.2 cut
        {TechBase::Clan, Ferro, 20, 192},
        {TechBase::InnerSphere, Ferro, 1, 8},  // 8.96 cut
        {TechBase::InnerSphere, Standard, 22, 176},
        {TechBase::Clan, Standard, 1, 8},
        {TechBase::InnerSphere, Ferro, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(text_of(c.base)) + " " + std::string(text_of(c.type)) + " " +
                     std::to_string(c.half_tons));
        // 200 structure points allow 403 armor points, more than any row buys, so the placed sum
        // must equal the points bought.
        DesignState design = design_with_structure(200, 50, c.base);
        ASSERT_TRUE(commit_armor(design, c.type, c.half_tons));
        EXPECT_FLOAT_EQ(design_figures(design).armor_tons, static_cast<float>(c.half_tons) / 2);
        EXPECT_FLOAT_EQ(design_figures(design).armor_factor, c.points);
        EXPECT_EQ(armor_sum(design), c.points);
    }
}

TEST(ArmorRules, MaximumSearchesTheNeedAndStopsAtTheTonsLeft) {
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
        EXPECT_EQ(armor_half_ton_maximum(design, Standard), c.half_tons);
    }
}

TEST(ArmorRules, SearchEndsWithoutPoints) {
    // With a multiplier of 0 the points never reach 169, so only the 6 tons free can end the
    // search, at 12 half tons.
    EXPECT_EQ(armor_half_tons_for(0, 169, 6), 12);
}

// The search half a ton at a time, as the rule states it.
std::int16_t searched_half_tons(float multiplier, float max_armor, float tons_free) {
    // The first half ton is added before any test, so a maximum of 3 points, or even a negative
    // one, still yields 1 when there is room.
    float t = 0;
    do {
        t += 0.5f;
    } while (armor_points(multiplier, t) < max_armor && t <= tons_free);
    // Ending past the tons free means the need was not met within them, so what is free is rounded
    // down: with 10.5 tons free and 168 of 169 points reached, t ends at 11 and the result is 21.
    const double half_tons = t > tons_free ? std::floor(tons_free * 2.0f) : t * 2.0f;
    // An overspent budget comes out negative, as -2.5 tons give -5, and counts as 0.
    return half_tons < 0 ? std::int16_t{0} : static_cast<std::int16_t>(half_tons);
}

TEST(ArmorRules, TheSearchFindsWhatAStepByStepSearchFinds) {
    // It begins near its end: every maximum and tons free it can meet, at every multiplier
    // and some it never meets, must end where the step-by-step search does.
    for (const float multiplier : {0.0f, 0.3f, 1.0f, 1.12f, 1.2f, 2.5f, 7.0f}) {
        // Steps of 1.5 and 0.75 are exact in binary, so the grid does not drift, and the tons fall
        // both on half tons and between them.
        for (float max_armor = -1; max_armor <= 420; max_armor += 1.5f) {
            for (float tons_free = -3; tons_free <= 102; tons_free += 0.75f) {
                // ASSERT ends the test at the first mismatch, where EXPECT could print one for
                // each grid point.
                ASSERT_EQ(armor_half_tons_for(multiplier, max_armor, tons_free),
                          searched_half_tons(multiplier, max_armor, tons_free))
                    << multiplier << " multiplier, " << max_armor << " points, " << tons_free
                    << " tons free";
            }
        }
    }
    // Values off the grid, some just beside a half-ton step: at 307.01 points, 9.99 tons free give
    // 19 half tons and 10.01 give 20.
    for (const float tons_free : {0.1f, 9.99f, 10.01f, 55.3f, 99.9f})
        for (const float max_armor : {33.3f, 168.7f, 169.0f, 307.01f})
            EXPECT_EQ(armor_half_tons_for(1.12f, max_armor, tons_free),
                      searched_half_tons(1.12f, max_armor, tons_free))
                << max_armor << " points, " << tons_free << " tons free";
}

TEST(ArmorRules, CommitChargesTheTonsAndSpreadsThePointsUpToTheMaximum) {
    DesignState design = design_with_structure(83, 20);
    ASSERT_TRUE(commit_armor(design, Standard, 22));
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 9);
    // The factor keeps all 176 points bought; only the spread is held to the maximum.
    EXPECT_FLOAT_EQ(design_figures(design).armor_factor, 176);
    EXPECT_EQ(armor_sum(design), 169);  // capped at max_armor

    // The next commit gives the eleven tons back before it charges.
    EXPECT_EQ(armor_half_ton_maximum(design, Standard), 22);
    ASSERT_TRUE(commit_armor(design, Standard, 0));
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 20);
    EXPECT_FLOAT_EQ(design_figures(design).armor_factor, 0);
    EXPECT_EQ(armor_sum(design), 0);
}

TEST(ArmorRules, TonsPastTheMaximumOrNoTypeAreRefusedAndChangeNothing) {
    DesignState design = design_with_structure(83, 3.25f);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "no armor yet" : "after some");
        // Taken anew in each pass, because the commit that closes the first pass changes the
        // design.
        const DesignState before = design;
        // In the second pass 1.25 tons are left and the 2 tons of ferro-fibrous count as free
        // again, so the limit is 6 half tons both times.
        EXPECT_FALSE(commit_armor(design, Standard, 7));  // 6 half tons at most
        EXPECT_FALSE(commit_armor(design, Standard, -1));
        EXPECT_FALSE(commit_armor(design, ArmorType::None, 0));
        EXPECT_EQ(design, before);
        ASSERT_TRUE(commit_armor(design, Ferro, 4));
    }
}

}  // namespace
}  // namespace foundry
