/*
 * Pins down what a jump jet weighs, how many a design may take and what choosing them does to its
 * budgets. Each design comes from design_with, which mounts ballast so that exactly the asked tons
 * and slots are left before a jet is chosen. The tests then commit a number of jets and read the
 * cost back through design_figures. The last test covers the tie to the LAM conversion, which
 * cannot outlive the jets.
 */
#include "foundry/rules/jump_jet_rules.hpp"

#include <gtest/gtest.h>

#include <string>

#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/design_figures.hpp"
#include "support/design_fixture.hpp"

namespace foundry {
namespace {

using test_support::design_with;

TEST(JumpJetRules, WeightPerJetFollowsTheWeightClass) {
    // The weights on both sides of each step: 55 tons still has half-ton jets, 60 and 85 have
    // one-ton jets, 90 has two-ton jets.
    const struct {
        std::int16_t tonnage;
        float weight;
    } cases[] = {{20, 0.5f}, {55, 0.5f}, {60, 1}, {85, 1}, {90, 2}, {100, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tonnage);
        EXPECT_FLOAT_EQ(jump_jet_weight(c.tonnage), c.weight);
    }
}

// The maximum, and what it weighs once committed.
TEST(JumpJetRules, MaximumIsTheTightestOfWalkingSlotsAndTons) {
    // In the 95-ton rows a jet weighs 2 tons, so with 5 tons left the three jets that walking
    // allows (6 tons) drop to two (4 tons).
    const struct {
        std::int16_t tonnage, walk_mp, crits_remaining;
        float tonnage_remaining;
        std::int16_t maximum;
        float jet_tons;
    } cases[] = {
        {55, 5, 20, 4, 5, 2.5f},   // walking MP binds
        {75, 4, 3, 10, 3, 3},      // the slots bind
        {95, 3, 20, 5, 2, 4},      // walking MP as candidate, but 3 jets weigh 6 tons
        {95, 5, 2, 3, 1, 2},       // slots as candidate, but 2 jets weigh 4 tons
        {50, 6, 30, 1.25f, 2, 1},  // exactly the tons left
        {60, 4, 10, 4, 4, 4},     {60, 6, 20, 6, 6, 6},
        {50, 4, -3, 10, 0, 0},  // slots gone below nothing
        {50, 4, 10, -2, 0, 0},  // tons gone below nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tonnage) + " tons, walk " + std::to_string(c.walk_mp) +
                     ", slots " + std::to_string(c.crits_remaining) + ", left " +
                     std::to_string(c.tonnage_remaining));
        DesignState design =
            design_with(c.tonnage, c.walk_mp, c.crits_remaining, c.tonnage_remaining);
        EXPECT_EQ(jump_jet_maximum(design), c.maximum);
        // The maximum itself must be taken, and that includes 0 in the rows whose slots or tons
        // are already below nothing.
        ASSERT_TRUE(commit_jump_jets(design, c.maximum));
        EXPECT_FLOAT_EQ(design_figures(design).part(FixedPart::JumpJets).tons, c.jet_tons);
        EXPECT_FLOAT_EQ(design_figures(design).tons_left, c.tonnage_remaining - c.jet_tons);
    }
}

TEST(JumpJetRules, CommitChargesAndTheNextCommitGivesBackFirst) {
    DesignState design = design_with(55, 5, 20, 4);
    ASSERT_TRUE(commit_jump_jets(design, 5));
    EXPECT_EQ(design.chosen.jump_mp, 5);
    EXPECT_FLOAT_EQ(design_figures(design).part(FixedPart::JumpJets).tons, 2.5f);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 1.5f);
    EXPECT_EQ(design_figures(design).slots_left, 15);
    // Only 1.5 tons are left, enough for three half-ton jets. Giving back the mounted 2.5 tons
    // makes it 4 again, so walking MP is the limit.
    EXPECT_EQ(jump_jet_maximum(design), 5);  // counted with the five given back

    // Charged against the original budgets, not on top of the five: 4 - 1 = 3 tons and 20 - 2 = 18
    // slots.
    ASSERT_TRUE(commit_jump_jets(design, 2));
    EXPECT_FLOAT_EQ(design_figures(design).part(FixedPart::JumpJets).tons, 1);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 3);
    EXPECT_EQ(design_figures(design).slots_left, 18);

    const DesignState before = design;
    EXPECT_FALSE(commit_jump_jets(design, 6));
    EXPECT_FALSE(commit_jump_jets(design, -1));
    EXPECT_EQ(design, before);
}

TEST(JumpJetRules, NoJetsTakeOffTheLamConversion) {
    DesignState design = design_with(50, 4, 10, 8);
    // Set after the ballast was measured, so the jet's half ton comes out of the 8 tons: 8 - 0.5 -
    // 5 for the conversion leaves 2.5.
    design.chosen.jump_mp = 1;
    ASSERT_TRUE(toggle_lam_conversion(design));
    ASSERT_FLOAT_EQ(design_figures(design).tons_left, 2.5f);

    // Changing the number of jets keeps the conversion: 8 - 1 - 5 = 2.
    ASSERT_TRUE(commit_jump_jets(design, 2));
    EXPECT_FLOAT_EQ(design_figures(design).part(FixedPart::LamConversion).tons, 5);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 2);

    // With no jets the conversion goes too, and its 5 tons come back with the jets' ton.
    ASSERT_TRUE(commit_jump_jets(design, 0));
    EXPECT_FALSE(design.chosen.lam_conversion);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 8);
}

}  // namespace
}  // namespace foundry
