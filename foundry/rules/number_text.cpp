/*
 * Turns numbers into text in three forms. The plain and exchange forms share floating_text and
 * differ only in the blank before a value that is not negative, while pattern_text lays digits out
 * by a pattern. Floating values are first expanded to decimal digits and rounded in that form, and
 * the text is then written digit by digit, from the highest power of ten down.
 */
#include "foundry/rules/number_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/numbers/decimal_digits.hpp"

namespace foundry {

namespace {

using numbers::DecimalDigits;
using numbers::digit_at;

// Where a number that is not negative puts a blank in place of the sign (the screens' and
// sheets' form) or nothing (the exchange form).
enum class PlusSign { Blank, None };

std::string floating_text(double value, int significant, char exponent_letter, PlusSign plus) {
    const std::string_view no_sign = plus == PlusSign::Blank ? " " : "";
    if (std::isnan(value)) return std::string(no_sign) + "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : std::string(no_sign) + "INF";
    std::string text(value < 0 ? "-" : no_sign);
    DecimalDigits d = numbers::exact_decimal(std::fabs(value));
    numbers::keep_digits(d, significant);
    if (d.digits.empty()) return text + "0";

    const int count = static_cast<int>(d.digits.size());
    const int last_place_after_point = count - 1 - d.exponent;
    // Plain digits are used while the number fits in `significant` places on either side of the
    // point. With 7 places, 1234567 stays plain, but 12345678 has exponent 7 and goes to exponent
    // form.
    if (d.exponent >= significant || last_place_after_point > significant)
        return text + numbers::exponent_form(d, exponent_letter);
    // Below one the exponent is negative and this loop writes nothing, so 0.5 has no zero before
    // its point: " .5".
    for (int power = d.exponent; power >= 0; --power) text += digit_at(d, power);
    if (last_place_after_point > 0) {
        text += '.';
        for (int power = -1; power >= -last_place_after_point; --power) text += digit_at(d, power);
    }
    return text;
}

}  // namespace

std::string number_text(std::int16_t value) {
    // Widened to int because the magnitude of -32768 does not fit in 16 bits.
    const int v = value;
    return (v < 0 ? "-" : " ") + std::to_string(std::abs(v));
}

std::string number_text(float value) {
    return floating_text(value, 7, 'E', PlusSign::Blank);
}

std::string number_text(double value) {
    return floating_text(value, 15, 'D', PlusSign::Blank);
}

std::string exchange_text(std::int16_t value) {
    return std::to_string(value);
}
std::string exchange_text(float value) {
    return floating_text(value, 7, 'E', PlusSign::None);
}
std::string exchange_text(double value) {
    return floating_text(value, 15, 'D', PlusSign::None);
}

std::string pattern_text(double value, std::string_view pattern) {
    // Infinity and NaN have no digits to lay out, so they ignore the pattern and take the plain
    // form.
    if (!std::isfinite(value)) return number_text(value);
    const auto point = pattern.find('.');
    const std::string_view whole_places = pattern.substr(0, point);
    const std::string_view fraction_places =
        point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    // "0" places always show; "#" places only for significant digits, so the shown width runs
    // from the first "0" of the whole part to the last "0" of the fraction.
    const auto first_zero = whole_places.find('0');
    // For "#00" the first "0" is at index 1 of 3, which makes at least 2 whole digits.
    const int whole_minimum = first_zero == std::string_view::npos
                                  ? 0
                                  : static_cast<int>(whole_places.size() - first_zero);
    const auto last_zero = fraction_places.rfind('0');
    const int fraction_minimum =
        last_zero == std::string_view::npos ? 0 : static_cast<int>(last_zero) + 1;
    const int decimals = static_cast<int>(fraction_places.size());

    DecimalDigits d = numbers::exact_decimal(std::fabs(value));
    // Rounding comes before the sign and the digit count: a small negative value that rounds to
    // nothing gets no minus, and a carry such as 9.999 to 10.00 gains its extra whole digit.
    numbers::round_at_place(d, -decimals);

    std::string text;
    if (value < 0 && !d.digits.empty()) text += '-';
    const int whole_digits = d.digits.empty() || d.exponent < 0 ? 0 : d.exponent + 1;
    // The pattern sets a minimum width and cuts nothing: with "00", 5 shows as 05 and 123 as 123.
    for (int power = std::max(whole_digits, whole_minimum) - 1; power >= 0; --power)
        text += digit_at(d, power);
    if (point != std::string_view::npos) {
        text += '.';
        // Zeros in trailing "#" places are dropped, down to the last "0" place; the point itself
        // stays even if no digit follows.
        int shown = decimals;
        while (shown > fraction_minimum && digit_at(d, -shown) == '0') --shown;
        for (int power = -1; power >= -shown; --power) text += digit_at(d, power);
    }
    return text;
}

}  // namespace foundry
