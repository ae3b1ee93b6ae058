#pragma once
// The two ways a number becomes text on the screens and in the exchange file.

#include <cstdint>
#include <string>
#include <string_view>

namespace foundry {

// Plain form: a blank (not negative) or "-", then the digits; a single keeps 7
// significant digits, a double 15; exponent form with E (single) or D (double).
std::string number_text(std::int16_t value);
std::string number_text(float value);
std::string number_text(double value);

// The exchange-file form: number_text without the blank before a value that is not negative.
std::string exchange_text(std::int16_t value);
std::string exchange_text(float value);
std::string exchange_text(double value);

// Laid out by a digit pattern such as "#00", "#0.00", "00" or "00.00".
std::string pattern_text(double value, std::string_view pattern);

}  // namespace foundry
