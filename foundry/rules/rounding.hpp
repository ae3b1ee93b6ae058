#pragma once
// The rounding rules of the construction rules.

#include <cstdint>

#include "platform/numbers/nearest_even.hpp"

namespace foundry {

// Nearest whole number, halves to even (2.5 gives 2, 3.5 gives 4).
inline std::int32_t nearest(double x) {
    return static_cast<std::int32_t>(numbers::nearest_even(x));
}
// Storing a single or double into an int16 rounds the same way.
inline std::int16_t to_int16(double x) {
    return static_cast<std::int16_t>(numbers::nearest_even(x));
}

}  // namespace foundry
