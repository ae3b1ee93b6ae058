/*
 * Checks how a number of armor points is spread over the eleven locations of a design. allocated
 * sets the two inputs, armor_factor and max_armor, runs allocate_armor and returns the design,
 * whose locations are then compared one by one or as a sum. The sum matters because shares are
 * rounded, yet no point may be lost or added.
 */
#include "foundry/rules/armor_allocation.hpp"

#include <gtest/gtest.h>

namespace {

using foundry::DesignState;

// Arms, legs and side torsos have one number per pair, since both sides must be equal. The cases
// fill it by position, so the order of the members matters.
struct Spread {
    int head, center_front, center_rear, side_front, side_rear, arm, leg;
};

DesignState allocated(float armor_factor, float max_armor) {
    DesignState d;
    d.armor_factor = armor_factor;
    d.max_armor = max_armor;
    foundry::allocate_armor(d);
    return d;
}

int sum_of_locations(const DesignState& d) {
    return d.head_armor + d.center_torso_armor + d.center_torso_rear_armor + d.right_torso_armor +
           d.right_torso_rear_armor + d.left_torso_armor + d.left_torso_rear_armor +
           d.right_arm_armor + d.left_arm_armor + d.right_leg_armor + d.left_leg_armor;
}

void expect_spread(const DesignState& d, const Spread& s) {
    EXPECT_EQ(d.head_armor, s.head);
    EXPECT_EQ(d.center_torso_armor, s.center_front);
    EXPECT_EQ(d.center_torso_rear_armor, s.center_rear);
    EXPECT_EQ(d.right_torso_armor, s.side_front);
    EXPECT_EQ(d.right_torso_rear_armor, s.side_rear);
    EXPECT_EQ(d.right_arm_armor, s.arm);
    EXPECT_EQ(d.right_leg_armor, s.leg);
    // The left side mirrors the right.
    EXPECT_EQ(d.left_torso_armor, d.right_torso_armor);
    EXPECT_EQ(d.left_torso_rear_armor, d.right_torso_rear_armor);
    EXPECT_EQ(d.left_arm_armor, d.right_arm_armor);
    EXPECT_EQ(d.left_leg_armor, d.right_leg_armor);
}

TEST(AllocateArmor, SpreadsTheAllotmentByFixedShares) {
    const struct {
        float armor_factor;
        Spread expected;
    } cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0}},      {1, {0, 1, 0, 0, 0, 0, 0}},
        {8, {1, 3, 0, 1, 0, 0, 1}},  // 7 x 14.25 = 99.75 rounds to 100 before the division
        {16, {2, 4, 0, 2, 0, 1, 2}},     {48, {4, 9, 1, 5, 1, 5, 6}},
        {100, {9, 19, 4, 9, 3, 10, 12}}, {307, {9, 48, 14, 32, 10, 34, 42}},
    };
    // For 16 points the spread adds up as 2 + 4 + 0 + 2 x 2 + 2 x 0 + 2 x 1 + 2 x 2 = 16. The cast
    // loses nothing, as the factors here are whole numbers.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.armor_factor);
        const DesignState d = allocated(c.armor_factor, 307);
        expect_spread(d, c.expected);
        EXPECT_EQ(sum_of_locations(d), static_cast<int>(c.armor_factor));
    }
}

TEST(AllocateArmor, HeadRoundsHalvesToEvenAndStopsAtNine) {
    // The head's share is 3/32 of the points: 48 gives 4.5 and goes down to 4, 80 gives 7.5 and
    // goes up to 8.
    const struct {
        float armor_factor;
        int head;
    } cases[] = {
        {16, 2},             // 1.5
        {48, 4},             // 4.5
        {80, 8},             // 7.5
        {96, 9},  {112, 9},  // 10.5 would be 10
        {300, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.armor_factor);
        // A maximum of 1000 keeps the cap on the total out of this test.
        EXPECT_EQ(allocated(c.armor_factor, 1000).head_armor, c.head);
    }
}

TEST(AllocateArmor, NeverSpreadsMoreThanTheMaximum) {
    const DesignState capped = allocated(400, 169);
    EXPECT_EQ(sum_of_locations(capped), 169);
    // Serves as the reference: 400 points under a cap of 169 must be spread just like 169 points.
    const DesignState equal = allocated(169, 169);
    for (const DesignState* d : {&capped, &equal}) {
        EXPECT_EQ(d->head_armor, equal.head_armor);
        EXPECT_EQ(d->center_torso_armor, equal.center_torso_armor);
        EXPECT_EQ(d->right_leg_armor, equal.right_leg_armor);
    }
}

TEST(AllocateArmor, RoundsAFractionalFactorHalfToEven) {
    EXPECT_EQ(sum_of_locations(allocated(16.5f, 307)), 16);
    EXPECT_EQ(sum_of_locations(allocated(17.5f, 307)), 18);
    // A fractional maximum is rounded in the same way, 168.5 to 168.
    EXPECT_EQ(sum_of_locations(allocated(400, 168.5f)), 168);
}

TEST(AllocateArmor, ReplacesAnEarlierSpread) {
    DesignState d = allocated(307, 307);
    // With zero points the old numbers must be overwritten, not kept or added to.
    d.armor_factor = 0;
    foundry::allocate_armor(d);
    expect_spread(d, {0, 0, 0, 0, 0, 0, 0});
}

}  // namespace
