#include "foundry/rules/jump_jet_rules.hpp"

#include <algorithm>
#include <cmath>

#include "foundry/rules/rounding.hpp"

namespace foundry {

float jump_jet_weight(std::int16_t tonnage) {
    if (tonnage < 60) return 0.5f;
    if (tonnage < 90) return 1.0f;
    return 2.0f;
}

void give_back_jump_jets(DesignState& design) {
    design.tonnage_remaining += design.jump_jet_tons;
    design.crits_remaining = static_cast<std::int16_t>(design.crits_remaining + design.jump_mp);
    design.jump_mp = 0;
    design.jump_jet_tons = 0;
}

std::int16_t jump_jet_maximum(const DesignState& design) {
    const std::int16_t candidate = std::min(design.crits_remaining, design.walk_mp);
    // The jets must also fit in the tons left: OK charges them without a further check.
    const double carried = std::floor(design.tonnage_remaining / jump_jet_weight(design.tonnage));
    const double maximum = std::min(static_cast<double>(candidate), carried);
    return maximum < 0 ? std::int16_t{0} : to_int16(maximum);
}

void commit_jump_jets(DesignState& design) {
    design.jump_jet_tons = static_cast<float>(design.jump_mp) * jump_jet_weight(design.tonnage);
    // A LAM conversion needs jump jets.
    if (design.lam_tons > 0 && design.jump_mp == 0) {
        design.tonnage_remaining += design.lam_tons;
        design.lam_tons = 0;
    }
    design.tonnage_remaining -= design.jump_jet_tons;
    design.crits_remaining = static_cast<std::int16_t>(design.crits_remaining - design.jump_mp);
}

}  // namespace foundry
