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
// Which instruction, and whether there is one, is known only for the processors below; any
// other builds with the addition alone.
#if defined(__x86_64__) || defined(__i386__)

namespace {
[[gnu::target("sse4.1")]] double nearest_by_sse41(double x) {
    return __builtin_nearbyint(x);
}
}  // namespace

// SSE4.1 came after the first x86-64 processors, so it is asked of the running one.
Rounding rounding_instruction() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse4.1") ? nearest_by_sse41 : nullptr;
}

#elif defined(__aarch64__)

namespace {
// frintn: to nearest, halves to even, whatever the rounding mode; every aarch64 has it.
double nearest_by_frintn(double x) {
    return __builtin_roundeven(x);
}
}  // namespace

Rounding rounding_instruction() {
    return nearest_by_frintn;
}

#else

Rounding rounding_instruction() {
    return nullptr;
}

#endif

double nearest_even(double x) {
    // Chosen at the first call, so no order of start-up work can find it unset.
    static const Rounding rounding = [] {
        const Rounding instruction = rounding_instruction();
        return instruction ? instruction : nearest_by_addition;
    }();
    return rounding(x);
}

}  // namespace numbers
