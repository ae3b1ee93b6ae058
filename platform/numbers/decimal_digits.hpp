#pragma once
// A number's decimal digits, as both programs print them: the exact expansion of the binary
// value, rounded on those digits half away from zero, so no binary noise of a wider type
// decides a rounding.

#include <string>

namespace numbers {

// A non-negative number as value = d1.d2d3... x 10^exponent, d1 not 0, no trailing zero.
// No digits at all is zero.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// The exact decimal expansion of a finite magnitude (not negative).
DecimalDigits exact_decimal(double magnitude);

// Keeps the first `keep` digits (none when `keep` is 0 or below), rounding the dropped part
// half away from zero: with exact digits that is "next digit 5 or more".
void keep_digits(DecimalDigits& d, int keep);

// Keeps the digits at or above 10^place, rounding the same way.
inline void round_at_place(DecimalDigits& d, int place) {
    keep_digits(d, d.exponent - place + 1);
}

// Digit at decimal place `power` (0 = units, -1 = tenths, ...), '0' outside the digits.
char digit_at(const DecimalDigits& d, int power);

// The first digit, "." and the rest if there are any, the letter (E or D), the exponent's
// sign and at least two exponent digits. Needs at least one digit; no sign of the value.
std::string exponent_form(const DecimalDigits& d, char letter);

}  // namespace numbers
