#pragma once
#include <cstdint>

#include "foundry/state/design_state.hpp"

namespace foundry {

// The weight a scroll-bar value stands for: anything between two multiples of 5 goes up to
// the next one (63 gives 65); multiples of 5 stay.
std::int16_t snap_tonnage(int scroll_value);

// OK on the weight dialog: at least 20 tons, and the whole weight becomes the budget.
void commit_weight(DesignState& design);

}  // namespace foundry
