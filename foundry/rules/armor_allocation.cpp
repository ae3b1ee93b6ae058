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

ArmorSpread spread_armor(float armor_factor, float max_armor) {
    using enum ArmorLocation;
    const std::int16_t allotment =
        max_armor >= armor_factor ? to_int16(armor_factor) : to_int16(max_armor);

    ArmorSpread s;
    s[Head] = to_int16(static_cast<float>(allotment) * head_share / 100.0f);
    if (s[Head] > head_cap) s[Head] = head_cap;

    const auto rest = static_cast<std::int16_t>(allotment - s[Head]);

    // Front and rear together first; the rear parts are split off below.
    s[CenterTorso] = whole_share_of(rest, 18);
    s[RightTorso] = share_of(rest, side_torso_and_leg_share);
    s[LeftTorso] = share_of(rest, side_torso_and_leg_share);
    s[RightLeg] = share_of(rest, side_torso_and_leg_share);
    s[LeftLeg] = share_of(rest, side_torso_and_leg_share);
    s[RightArm] = share_of(rest, arm_share);
    s[LeftArm] = share_of(rest, arm_share);

    s[CenterTorsoRear] = whole_share_of(s[CenterTorso], 28);
    s[CenterTorso] = static_cast<std::int16_t>(s[CenterTorso] - s[CenterTorsoRear]);
    s[LeftTorsoRear] = whole_share_of(s[LeftTorso], 25);
    s[LeftTorso] = static_cast<std::int16_t>(s[LeftTorso] - s[LeftTorsoRear]);
    s[RightTorsoRear] = whole_share_of(s[RightTorso], 25);
    s[RightTorso] = static_cast<std::int16_t>(s[RightTorso] - s[RightTorsoRear]);
    if (rest == 0) return s;

    // The truncated shares leave a few points over; the centre torso front takes them.
    const int total = rest + s[Head];
    s[CenterTorso] = static_cast<std::int16_t>(s[CenterTorso] + (total - s.total()));
    return s;
}

}  // namespace foundry
