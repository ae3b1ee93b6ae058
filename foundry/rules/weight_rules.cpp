/*
 * Rounds a scroll-bar value up to a weight in steps of 5.
 */
#include "foundry/rules/weight_rules.hpp"

namespace foundry {

std::int16_t snap_tonnage(int scroll_value) {
    auto tonnage = static_cast<std::int16_t>(scroll_value);
    for (int x = lightest_tonnage; x < heaviest_tonnage; x += 5) {
        // Both bounds are strict, so multiples of 5 match no step; values outside 20 to 100 also
        // come back unchanged.
        if (x < tonnage && tonnage < x + 5) {
            tonnage = static_cast<std::int16_t>(x + 5);
            break;
        }
    }
    return tonnage;
}

}  // namespace foundry
