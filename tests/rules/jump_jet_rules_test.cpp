#include "foundry/rules/jump_jet_rules.hpp"

#include <gtest/gtest.h>

#include <string>

namespace foundry {
namespace {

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

TEST(JumpJetRules, MaximumIsTheTightestOfWalkingSlotsAndTons) {
    const struct {
        std::int16_t tonnage, walk_mp, crits_remaining;
        float tonnage_remaining;
        std::int16_t maximum;
    } cases[] = {
        {55, 5, 20, 4, 5},  // 5 jets weigh 2.5 tons
        {75, 4, 3, 10, 3},  // the slots bind
        {95, 3, 20, 5, 2},  // walking MP as candidate, but 3 jets weigh 6 tons
        {95, 5, 2, 3, 1},   // slots as candidate, but 2 jets weigh 4 tons
        {50, 6, 30, 1.25f, 2}, {60, 4, 10, 4, 4},  // exactly the tons left
        {50, 4, -3, 10, 0},                        // slots gone below nothing
        {50, 4, 10, -2, 0},                        // tons gone below nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tonnage) + " tons, walk " + std::to_string(c.walk_mp) +
                     ", slots " + std::to_string(c.crits_remaining) + ", left " +
                     std::to_string(c.tonnage_remaining));
        DesignState design;
        reset_design(design);
        design.tonnage = c.tonnage;
        design.walk_mp = c.walk_mp;
        design.crits_remaining = c.crits_remaining;
        design.tonnage_remaining = c.tonnage_remaining;
        EXPECT_EQ(jump_jet_maximum(design), c.maximum);
    }
}

TEST(JumpJetRules, CommitAndGiveBack) {
    DesignState design;
    reset_design(design);
    design.tonnage = 55;
    design.walk_mp = 5;
    design.crits_remaining = 20;
    design.tonnage_remaining = 4;
    design.jump_mp = 5;
    commit_jump_jets(design);
    EXPECT_FLOAT_EQ(design.jump_jet_tons, 2.5f);
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 1.5f);
    EXPECT_EQ(design.crits_remaining, 15);

    give_back_jump_jets(design);
    EXPECT_EQ(design.jump_mp, 0);
    EXPECT_FLOAT_EQ(design.jump_jet_tons, 0);
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 4);
    EXPECT_EQ(design.crits_remaining, 20);
}

TEST(JumpJetRules, NoJetsTakeOffTheLamConversion) {
    DesignState design;
    reset_design(design);
    design.tonnage = 50;
    design.tonnage_remaining = 3;
    design.lam_tons = 5;

    design.jump_mp = 2;
    commit_jump_jets(design);
    EXPECT_FLOAT_EQ(design.lam_tons, 5);
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 2);

    give_back_jump_jets(design);
    commit_jump_jets(design);
    EXPECT_FLOAT_EQ(design.lam_tons, 0);
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 8);
}

}  // namespace
}  // namespace foundry
