/*
 * Checks how armor points are divided over the eleven locations of a mech. Each test passes the
 * points bought and the most the mech can carry through one wrapper, then reads the result by
 * location or as a sum. Tables give the right side alone, and a helper ties the left side to it.
 */
#include "foundry/rules/armor_allocation.hpp"

#include <gtest/gtest.h>

namespace {

using foundry::ArmorSpread;
using enum foundry::ArmorLocation;

// The side, arm and leg fields stand for one side and count twice in a total: the row for 8 points
// is 1 + 3 + 2 x 1 + 2 x 1 = 8.
struct Spread {
    int head, center_front, center_rear, side_front, side_rear, arm, leg;
};

ArmorSpread allocated(float armor_factor, float max_armor) {
    return foundry::spread_armor(armor_factor, max_armor);
}

int sum_of_locations(const ArmorSpread& d) {
    return d[Head] + d[CenterTorso] + d[CenterTorsoRear] + d[RightTorso] + d[RightTorsoRear] +
           d[LeftTorso] + d[LeftTorsoRear] + d[RightArm] + d[LeftArm] + d[RightLeg] + d[LeftLeg];
}

void expect_spread(const ArmorSpread& d, const Spread& s) {
    EXPECT_EQ(d[Head], s.head);
    EXPECT_EQ(d[CenterTorso], s.center_front);
    EXPECT_EQ(d[CenterTorsoRear], s.center_rear);
    EXPECT_EQ(d[RightTorso], s.side_front);
    EXPECT_EQ(d[RightTorsoRear], s.side_rear);
    EXPECT_EQ(d[RightArm], s.arm);
    EXPECT_EQ(d[RightLeg], s.leg);
    // The left side mirrors the right.
    EXPECT_EQ(d[LeftTorso], d[RightTorso]);
    EXPECT_EQ(d[LeftTorsoRear], d[RightTorsoRear]);
    EXPECT_EQ(d[LeftArm], d[RightArm]);
    EXPECT_EQ(d[LeftLeg], d[RightLeg]);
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.armor_factor);
        const ArmorSpread d = allocated(c.armor_factor, 307);
        expect_spread(d, c.expected);
        EXPECT_EQ(sum_of_locations(d), static_cast<int>(c.armor_factor));
    }
}

TEST(AllocateArmor, HeadRoundsHalvesToEvenAndStopsAtNine) {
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
        // A maximum of 1000 keeps the overall cap out of play, so what stops the head at 9 is its
        // own limit.
        EXPECT_EQ(allocated(c.armor_factor, 1000)[Head], c.head);
    }
}

TEST(AllocateArmor, NeverSpreadsMoreThanTheMaximum) {
    const ArmorSpread capped = allocated(400, 169);
    EXPECT_EQ(sum_of_locations(capped), 169);
    const ArmorSpread equal = allocated(169, 169);
    // Equal sums could hide points trimmed from one location after the split, so single locations
    // are compared with those of a plain 169 as well.
    for (const ArmorSpread* d : {&capped, &equal}) {
        EXPECT_EQ((*d)[Head], equal[Head]);
        EXPECT_EQ((*d)[CenterTorso], equal[CenterTorso]);
        EXPECT_EQ((*d)[RightLeg], equal[RightLeg]);
    }
}

TEST(AllocateArmor, RoundsAFractionalFactorHalfToEven) {
    EXPECT_EQ(sum_of_locations(allocated(16.5f, 307)), 16);
    EXPECT_EQ(sum_of_locations(allocated(17.5f, 307)), 18);
    // The maximum is rounded too: 168.5 goes to the even 168, where rounding halves up would give
    // 169.
    EXPECT_EQ(sum_of_locations(allocated(400, 168.5f)), 168);
}

}  // namespace
