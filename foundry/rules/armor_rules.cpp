#include "foundry/rules/armor_rules.hpp"

#include <cmath>

#include "foundry/rules/armor_allocation.hpp"
#include "foundry/rules/cost_and_value.hpp"
#include "foundry/rules/rounding.hpp"

namespace foundry {

void choose_ferro_fibrous(DesignState& design) {
    design.crits_remaining = static_cast<std::int16_t>(design.crits_remaining + design.armor_crits);
    design.armor_type = "FERRO-FIBROUS";
    if (design.tech_base == "CLAN") {
        design.armor_multiplier = 1.2f;
        design.armor_crits = 7;
    } else {
        design.armor_multiplier = 1.12f;
        design.armor_crits = 14;
    }
    design.crits_remaining = static_cast<std::int16_t>(design.crits_remaining - design.armor_crits);
}

void choose_standard_armor(DesignState& design) {
    design.crits_remaining = static_cast<std::int16_t>(design.crits_remaining + design.armor_crits);
    design.armor_crits = 0;
    design.armor_multiplier = 1.0f;
    design.armor_type = "STANDARD";
}

void give_back_armor_tons(DesignState& design) {
    design.tonnage_remaining += design.armor_tons;
    design.armor_tons = 0;
}

float armor_points(const DesignState& design, float tons) {
    return std::floor(tons * design.armor_multiplier * 16.0f);
}

std::int16_t armor_scroll_maximum(DesignState& design) {
    lookup_structure(design);
    // Past the tons left the answer is the tons left whatever the need, so the search may
    // stop there; it also ends when the multiplier gives no points.
    float t = 0;
    do {
        t += 0.5f;
    } while (armor_points(design, t) < design.max_armor && t <= design.tonnage_remaining);
    double half_tons = std::nearbyint(t * 2.0f);
    // Rounding the tons left to the even half ton could buy more than is left.
    if (t > design.tonnage_remaining) half_tons = std::floor(design.tonnage_remaining * 2.0f);
    return half_tons < 0 ? std::int16_t{0} : to_int16(half_tons);
}

void commit_armor(DesignState& design) {
    design.tonnage_remaining -= design.armor_tons;
    design.armor_factor = armor_points(design, design.armor_tons);
    allocate_armor(design);
}

}  // namespace foundry
