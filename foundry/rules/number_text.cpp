#include "foundry/rules/number_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace foundry {

namespace {

// A non-negative number as decimal digits: value = d1.d2d3... x 10^exponent, d1 not 0.
// No digits at all is zero. Rounding works on these digits, so a value is rounded by its
// own decimal expansion and never by binary noise of a wider type.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

void drop_trailing_zeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// The exact decimal expansion of a finite magnitude. A double is m x 2^(e - 53) with a
// 53-bit m, so 53 - e places after the point hold its expansion exactly; asking for just
// those keeps the common values cheap (a few dozen digits, not the hundreds a tiny one needs).
Decimal exact_decimal(double magnitude) {
    int binary_exponent = 0;
    std::frexp(magnitude, &binary_exponent);
    const int places = std::max(0, 53 - binary_exponent);
    // Up to 309 whole digits, a point, and 53 + 1074 places for the smallest subnormal.
    std::array<char, 1500> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, places);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    Decimal d;
    const auto point = text.find('.');
    const std::size_t whole_digits = point == std::string_view::npos ? text.size() : point;
    for (const char c : text)
        if (c != '.') d.digits += c;
    // Leading zeros (a value below one) move into the exponent.
    const auto first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) return Decimal{};
    d.digits.erase(0, first);
    d.exponent = static_cast<int>(whole_digits) - 1 - static_cast<int>(first);
    drop_trailing_zeros(d);
    return d;
}

// Keeps the first `keep` digits (none or fewer when `keep` is 0 or below), rounding the
// dropped part half away from zero: with exact digits that is "next digit 5 or more".
void round_to_digits(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    }
    drop_trailing_zeros(d);
}

// Digit at decimal place `power` (0 = units, -1 = tenths, ...), '0' outside the digits.
char digit_at(const Decimal& d, int power) {
    const int index = d.exponent - power;
    if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[index];
}

std::string floating_text(double value, int significant, char exponent_letter) {
    if (std::isnan(value)) return " NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : " INF";
    std::string text(1, value < 0 ? '-' : ' ');
    Decimal d = exact_decimal(std::fabs(value));
    round_to_digits(d, significant);
    if (d.digits.empty()) return text + "0";

    const int count = static_cast<int>(d.digits.size());
    const int last_place_after_point = count - 1 - d.exponent;
    if (d.exponent >= significant || last_place_after_point > significant) {
        text += d.digits[0];
        if (count > 1) text += "." + d.digits.substr(1);
        text += exponent_letter;
        text += d.exponent < 0 ? '-' : '+';
        const std::string power = std::to_string(std::abs(d.exponent));
        if (power.size() < 2) text += '0';
        return text + power;
    }
    for (int power = d.exponent; power >= 0; --power) text += digit_at(d, power);
    if (last_place_after_point > 0) {
        text += '.';
        for (int power = -1; power >= -last_place_after_point; --power) text += digit_at(d, power);
    }
    return text;
}

std::string without_leading_blank(std::string text) {
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

}  // namespace

std::string number_text(std::int16_t value) {
    const int v = value;
    return (v < 0 ? "-" : " ") + std::to_string(std::abs(v));
}

std::string number_text(float value) {
    return floating_text(value, 7, 'E');
}

std::string number_text(double value) {
    return floating_text(value, 15, 'D');
}

std::string exchange_text(std::int16_t value) {
    return without_leading_blank(number_text(value));
}
std::string exchange_text(float value) {
    return without_leading_blank(number_text(value));
}
std::string exchange_text(double value) {
    return without_leading_blank(number_text(value));
}

std::string pattern_text(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return number_text(value);
    const auto point = pattern.find('.');
    const std::string_view whole_places = pattern.substr(0, point);
    const std::string_view fraction_places =
        point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    // "0" places always show; "#" places only for significant digits, so the shown width runs
    // from the first "0" of the whole part to the last "0" of the fraction.
    const auto first_zero = whole_places.find('0');
    const int whole_minimum = first_zero == std::string_view::npos
                                  ? 0
                                  : static_cast<int>(whole_places.size() - first_zero);
    const auto last_zero = fraction_places.rfind('0');
    const int fraction_minimum =
        last_zero == std::string_view::npos ? 0 : static_cast<int>(last_zero) + 1;
    const int decimals = static_cast<int>(fraction_places.size());

    Decimal d = exact_decimal(std::fabs(value));
    round_to_digits(d, d.exponent + 1 + decimals);

    std::string text;
    if (value < 0 && !d.digits.empty()) text += '-';
    const int whole_digits = d.digits.empty() || d.exponent < 0 ? 0 : d.exponent + 1;
    for (int power = std::max(whole_digits, whole_minimum) - 1; power >= 0; --power)
        text += digit_at(d, power);
    if (point != std::string_view::npos) {
        text += '.';
        int shown = decimals;
        while (shown > fraction_minimum && digit_at(d, -shown) == '0') --shown;
        for (int power = -1; power >= -shown; --power) text += digit_at(d, power);
    }
    return text;
}

}  // namespace foundry
