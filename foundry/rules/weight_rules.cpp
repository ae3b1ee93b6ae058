#include "foundry/rules/weight_rules.hpp"

namespace foundry {

std::int16_t snap_tonnage(int scroll_value) {
    auto tonnage = static_cast<std::int16_t>(scroll_value);
    for (int x = 20; x <= 95; x += 5) {
        if (x < tonnage && tonnage < x + 5) {
            tonnage = static_cast<std::int16_t>(x + 5);
            break;
        }
    }
    return tonnage;
}

void commit_weight(DesignState& design) {
    // The reset leaves 0 when the scroll bar was never moved.
    if (design.tonnage < 20) design.tonnage = 20;
    design.tonnage_remaining = design.tonnage;
}

}  // namespace foundry
