#include "foundry/rules/armor_rules.hpp"

#include <cmath>

#include "foundry/rules/rounding.hpp"

namespace foundry {

float armor_multiplier_of(ArmorType type, TechBase base) {
    if (type != ArmorType::FerroFibrous) return 1.0f;
    return base == TechBase::Clan ? 1.2f : 1.12f;
}

std::int16_t armor_crits_of(ArmorType type, TechBase base) {
    if (type != ArmorType::FerroFibrous) return 0;
    return base == TechBase::Clan ? 7 : 14;
}

float armor_points(float multiplier, float tons) {
    return std::floor(tons * multiplier * 16.0f);
}

std::int16_t armor_half_tons_for(float multiplier, float max_armor, float tons_free) {
    // Past the tons free the answer is the tons free whatever the need, so the search may
    // stop there; it also ends when the multiplier gives no points.
    float t = 0;
    do {
        t += 0.5f;
    } while (armor_points(multiplier, t) < max_armor && t <= tons_free);
    double half_tons = numbers::nearest_even(t * 2.0f);
    // Rounding the tons free to the even half ton could buy more than is free.
    if (t > tons_free) half_tons = std::floor(tons_free * 2.0f);
    return half_tons < 0 ? std::int16_t{0} : to_int16(half_tons);
}

}  // namespace foundry
