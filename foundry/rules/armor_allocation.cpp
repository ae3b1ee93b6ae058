#include "foundry/rules/armor_allocation.hpp"

#include "foundry/rules/rounding.hpp"

namespace foundry {

namespace {

// The shares are singles, so products such as R x 11.65 keep the single's own value.
constexpr float head_share = 9.375f;
constexpr float side_torso_and_leg_share = 14.25f;
constexpr float arm_share = 11.65f;
constexpr std::int16_t head_cap = 9;

std::int16_t share_of(std::int16_t points, float share) {
    return static_cast<std::int16_t>(nearest(static_cast<float>(points) * share) / 100);
}

// (share x points) divided by 100 in whole numbers, the remainder dropped.
std::int16_t whole_share_of(std::int16_t points, int share) {
    return static_cast<std::int16_t>(share * points / 100);
}

}  // namespace

void allocate_armor(DesignState& d) {
    const std::int16_t allotment =
        d.max_armor >= d.armor_factor ? to_int16(d.armor_factor) : to_int16(d.max_armor);

    d.head_armor = to_int16(static_cast<float>(allotment) * head_share / 100.0f);
    if (d.head_armor > head_cap) d.head_armor = head_cap;

    const auto rest = static_cast<std::int16_t>(allotment - d.head_armor);

    // Front and rear together first; the rear parts are split off below.
    d.center_torso_armor = whole_share_of(rest, 18);
    d.right_torso_armor = share_of(rest, side_torso_and_leg_share);
    d.left_torso_armor = share_of(rest, side_torso_and_leg_share);
    d.right_leg_armor = share_of(rest, side_torso_and_leg_share);
    d.left_leg_armor = share_of(rest, side_torso_and_leg_share);
    d.right_arm_armor = share_of(rest, arm_share);
    d.left_arm_armor = share_of(rest, arm_share);

    d.center_torso_rear_armor = whole_share_of(d.center_torso_armor, 28);
    d.center_torso_armor =
        static_cast<std::int16_t>(d.center_torso_armor - d.center_torso_rear_armor);
    d.left_torso_rear_armor = whole_share_of(d.left_torso_armor, 25);
    d.left_torso_armor = static_cast<std::int16_t>(d.left_torso_armor - d.left_torso_rear_armor);
    d.right_torso_rear_armor = whole_share_of(d.right_torso_armor, 25);
    d.right_torso_armor = static_cast<std::int16_t>(d.right_torso_armor - d.right_torso_rear_armor);
    if (rest == 0) return;

    // The truncated shares leave a few points over; the centre torso front takes them.
    const int total = rest + d.head_armor;
    const int spread = d.head_armor + d.center_torso_armor + d.center_torso_rear_armor +
                       d.right_torso_armor + d.right_torso_rear_armor + d.left_torso_armor +
                       d.left_torso_rear_armor + d.right_arm_armor + d.left_arm_armor +
                       d.right_leg_armor + d.left_leg_armor;
    d.center_torso_armor = static_cast<std::int16_t>(d.center_torso_armor + (total - spread));
}

}  // namespace foundry
