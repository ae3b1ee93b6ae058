#include "platform/numbers/nearest_even.hpp"

#include <cmath>

namespace numbers {

// From 2^52 on every double is whole. Below it, adding 2^52 leaves no room for a fraction,
// so the addition rounds it away (halves to even) and taking 2^52 away again is exact.
double nearest_by_addition(double x) {
    constexpr double whole_from = 4503599627370496.0;  // 2^52
    const double magnitude = std::fabs(x);
    if (!(magnitude < whole_from)) return x;
    return std::copysign((magnitude + whole_from) - whole_from, x);
}

// The addition's chain of steps is what the cost pass waits on; one instruction is quicker.
[[gnu::target("sse4.1")]] double nearest_by_instruction(double x) {
    return __builtin_nearbyint(x);
}

bool has_rounding_instruction() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse4.1");
}

double nearest_even(double x) {
    // Chosen at the first call, so no order of start-up work can find it unset.
    static const auto rounding =
        has_rounding_instruction() ? nearest_by_instruction : nearest_by_addition;
    return rounding(x);
}

}  // namespace numbers
