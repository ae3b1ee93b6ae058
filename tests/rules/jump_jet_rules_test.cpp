/*
 * Checks the weight of a jump jet, the largest number that can be fitted, and the charge for
 * fitting them. jump_jet_maximum takes the smallest of walking speed, slots and what the tons can
 * carry, and commit_jump_jets accepts 0 up to that number. A new commit first returns the tons and
 * slots of the jets already fitted. Committing none also removes a LAM conversion and returns its
 * tons.
 */
#include "foundry/rules/jump_jet_rules.hpp"

#include <gtest/gtest.h>

#include <string>

#include "foundry/rules/design_choices.hpp"
#include "support/design_fixture.hpp"

namespace foundry {
namespace {

using test_support::design_with;

// Half a ton up to 55 tons, 1 ton from 60 to 85 and 2 tons from 90, with both edges of the classes
// tested.
TEST(JumpJetRules, WeightPerJetFollowsTheWeightClass) {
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
    // A jet takes one slot. In the third row 5 tons at 2 tons a jet carry 2, fewer than walking
    // speed 3 would allow. A budget below nothing gives 0, not a negative maximum.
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
        ASSERT_TRUE(commit_jump_jets(design, c.maximum));
        EXPECT_FLOAT_EQ(design.jump_jet_tons, c.jet_tons);
        EXPECT_FLOAT_EQ(design.tonnage_remaining, c.tonnage_remaining - c.jet_tons);
    }
}

TEST(JumpJetRules, CommitChargesAndTheNextCommitGivesBackFirst) {
    DesignState design = design_with(55, 5, 20, 4);
    ASSERT_TRUE(commit_jump_jets(design, 5));
    EXPECT_EQ(design.jump_mp, 5);
    EXPECT_FLOAT_EQ(design.jump_jet_tons, 2.5f);
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 1.5f);
    EXPECT_EQ(design.crits_remaining, 15);
    // The 1.5 tons now left would carry just 3 jets, so the maximum must count the fitted ones as
    // returned.
    EXPECT_EQ(jump_jet_maximum(design), 5);  // counted with the five given back

    // 1.5 + 2.5 returns to 4 tons, and two jets at half a ton leave 3. Slots go from 15 back to 20
    // and then to 18.
    ASSERT_TRUE(commit_jump_jets(design, 2));
    EXPECT_FLOAT_EQ(design.jump_jet_tons, 1);
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 3);
    EXPECT_EQ(design.crits_remaining, 18);

    const DesignState before = design;
    // Six is above walking speed 5, although slots and tons would allow it.
    EXPECT_FALSE(commit_jump_jets(design, 6));
    EXPECT_FALSE(commit_jump_jets(design, -1));
    EXPECT_EQ(design, before);
}

TEST(JumpJetRules, NoJetsTakeOffTheLamConversion) {
    DesignState design = design_with(50, 4, 10, 3);
    // Set by hand, so the 3 tons left count as already reduced by these 5.
    design.lam_tons = 5;

    ASSERT_TRUE(commit_jump_jets(design, 2));
    EXPECT_FLOAT_EQ(design.lam_tons, 5);
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 2);

    // Returns 1 ton of jets and 5 of conversion: 2 + 1 + 5 = 8. The conversion needs jump
    // capability, so it cannot outlast the last jet.
    ASSERT_TRUE(commit_jump_jets(design, 0));
    EXPECT_FLOAT_EQ(design.lam_tons, 0);
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 8);
}

}  // namespace
}  // namespace foundry
