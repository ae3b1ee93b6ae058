/*
 * Switches the LAM conversion on or off and moves its weight between lam_tons and the tonnage
 * left.
 */
#include "foundry/rules/lam_conversion.hpp"

namespace foundry {

bool toggle_lam_conversion(DesignState& design) {
    if (design.jump_mp <= 0 || design.tonnage >= 60) return false;
    // A weight above 0 is itself the mark of a fitted conversion; 55 tons gives 5.5.
    if (design.lam_tons > 0) {
        design.tonnage_remaining = design.tonnage_remaining + design.lam_tons;
        design.lam_tons = 0;
        return true;
    }
    const float conversion = static_cast<float>(design.tonnage) / 10.0f;
    if (conversion > design.tonnage_remaining) return false;
    design.lam_tons = conversion;
    design.tonnage_remaining = design.tonnage_remaining - conversion;
    return true;
}

}  // namespace foundry
