#pragma once
// The nearest whole number, halves to even (2.5 gives 2, 3.5 gives 4), as the processor's
// default rounding mode gives it, without a call into the maths library: the programs need
// nothing else of it, so it is not loaded at all.

#include <cmath>

namespace platform {

inline double nearest_even(double x) {
    // From 2^52 on every double is whole. Below it, adding 2^52 leaves no room for a
    // fraction, so the addition rounds it away (halves to even) and taking 2^52 away again
    // is exact.
    constexpr double whole_from = 4503599627370496.0;  // 2^52
    const double magnitude = std::fabs(x);
    if (!(magnitude < whole_from)) return x;
    return std::copysign((magnitude + whole_from) - whole_from, x);
}

}  // namespace platform
