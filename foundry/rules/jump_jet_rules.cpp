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

std::int16_t jump_jets_for(const Choices& chosen, float tons_free, std::int16_t crits_free) {
    const std::int16_t candidate = std::min(crits_free, chosen.walk_mp);
    // The jets must also fit in the tons free: they are charged without a further check.
    const double carried = std::floor(tons_free / jump_jet_weight(chosen.tonnage));
    const double maximum = std::min(static_cast<double>(candidate), carried);
    return maximum < 0 ? std::int16_t{0} : to_int16(maximum);
}

}  // namespace foundry
