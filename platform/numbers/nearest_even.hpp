#pragma once
// The nearest whole number, halves to even (2.5 gives 2, 3.5 gives 4), as the processor's
// default rounding mode gives it, without a call into the maths library: the programs need
// nothing else of it, so it is not loaded at all.

namespace numbers {

double nearest_even(double x);

// The two ways it is done: the processor's rounding instruction where it has one (SSE4.1 on
// x86, frintn on every aarch64), else an exact addition. Named here so that both can be
// tested on any machine.
using Rounding = double (*)(double);
double nearest_by_addition(double x);
Rounding rounding_instruction();  // null where the processor has none

}  // namespace numbers
