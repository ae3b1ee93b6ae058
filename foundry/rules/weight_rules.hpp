#pragma once
#include <cstdint>

namespace foundry {

inline constexpr int lightest_tonnage = 20;
inline constexpr int heaviest_tonnage = 100;

// The weight a scroll-bar value stands for: anything between two multiples of 5 goes up to
// the next one (63 gives 65); multiples of 5 stay.
std::int16_t snap_tonnage(int scroll_value);

}  // namespace foundry
