#include "platform/decimal_digits.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

void drop_trailing_zeros(DecimalDigits& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

}  // namespace

// A double is m x 2^(e - 53) with a 53-bit m, so 53 - e places after the point hold its
// expansion exactly; asking for just those keeps the common values cheap (a few dozen
// digits, not the hundreds a tiny one needs).
DecimalDigits exact_decimal(double magnitude) {
    int binary_exponent = 0;
    std::frexp(magnitude, &binary_exponent);
    const int places = std::max(0, 53 - binary_exponent);
    // Up to 309 whole digits, a point, and 53 + 1074 places for the smallest subnormal.
    std::array<char, 1500> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, places);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    DecimalDigits d;
    const auto point = text.find('.');
    const std::size_t whole_digits = point == std::string_view::npos ? text.size() : point;
    for (const char c : text)
        if (c != '.') d.digits += c;
    // Leading zeros (a value below one) move into the exponent.
    const auto first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) return DecimalDigits{};
    d.digits.erase(0, first);
    d.exponent = static_cast<int>(whole_digits) - 1 - static_cast<int>(first);
    drop_trailing_zeros(d);
    return d;
}

void keep_digits(DecimalDigits& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const auto kept = static_cast<std::size_t>(keep);
    const bool up = d.digits[kept] >= '5';
    d.digits.resize(kept);
    if (up) {
        auto i = static_cast<std::ptrdiff_t>(kept) - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9')
            d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    drop_trailing_zeros(d);
}

char digit_at(const DecimalDigits& d, int power) {
    const int index = d.exponent - power;
    if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[static_cast<std::size_t>(index)];
}

std::string exponent_form(const DecimalDigits& d, char letter) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    text += letter;
    text += d.exponent < 0 ? '-' : '+';
    const std::string power = std::to_string(std::abs(d.exponent));
    if (power.size() < 2) text += '0';
    return text + power;
}

}  // namespace platform
