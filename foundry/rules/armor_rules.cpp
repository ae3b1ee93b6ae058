#include "foundry/rules/armor_rules.hpp"

#include <algorithm>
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
    const auto goes_on = [&](float t) {
        return armor_points(multiplier, t) < max_armor && t <= tons_free;
    };
    // Past the tons free the answer is the tons free whatever the need, so the search may
    // stop there; it also ends when the multiplier gives no points.
    float t = 0;
    // Both tests only fail from some step on (more tons never give fewer points), so the
    // search may begin a little before where the tons free and the maximum say it ends, once
    // the step there is seen to go on: a replay of thousands of armor choices searches each.
    if (multiplier > 0 && max_armor > 0 && max_armor < 1e6f && tons_free < 1e6f) {
        const double by_tons = std::floor(static_cast<double>(tons_free) * 2.0);
        const double by_points = std::ceil(static_cast<double>(max_armor) / (8.0 * multiplier));
        const double step = std::min(by_tons, by_points) - 2;
        if (step >= 1 && goes_on(static_cast<float>(step) * 0.5f))
            t = static_cast<float>(step) * 0.5f;
    }
    do {
        t += 0.5f;
    } while (goes_on(t));
    double half_tons = numbers::nearest_even(t * 2.0f);
    // Rounding the tons free to the even half ton could buy more than is free.
    if (t > tons_free) half_tons = std::floor(tons_free * 2.0f);
    return half_tons < 0 ? std::int16_t{0} : to_int16(half_tons);
}

}  // namespace foundry
