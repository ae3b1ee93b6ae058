#include "recsheet/sheet_template.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/forms/screen_text.hpp"
#include "platform/numbers/decimal_digits.hpp"
#include "platform/shown_text.hpp"

namespace recsheet {

namespace {

using numbers::digit_at;

// A number's digits as the plain number text would show it: the exact binary value rounded
// to the digits its kind is good for, so a single's 2.675 prints as 2.68, not as the
// 2.67499... it holds.
struct Number {
    bool negative = false;
    numbers::DecimalDigits digits;
    char exponent_letter = 'E';
};

Number number_of(double value, int significant, char exponent_letter) {
    if (!std::isfinite(value)) throw std::invalid_argument("a number field was given no number");
    Number number{std::signbit(value), numbers::exact_decimal(std::fabs(value)), exponent_letter};
    numbers::keep_digits(number.digits, significant);
    return number;
}

Number number_of(const FieldValue& value) {
    if (const auto* i = std::get_if<std::int16_t>(&value)) return number_of(*i, 5, 'E');
    if (const auto* f = std::get_if<float>(&value)) return number_of(*f, 7, 'E');
    if (const auto* x = std::get_if<double>(&value)) return number_of(*x, 15, 'D');
    throw std::invalid_argument("a text was given to a number field");
}

struct NumericField {
    std::size_t width = 0;  // every character of the field, commas and point included
    int decimals = 0;
    bool thousands = false;
};

std::string format_number(const FieldValue& value, const NumericField& field) {
    const Number number = number_of(value);
    numbers::DecimalDigits rounded = number.digits;
    numbers::round_at_place(rounded, -field.decimals);

    std::string whole;
    for (int power = rounded.exponent; !rounded.digits.empty() && power >= 0; --power) {
        if (field.thousands && !whole.empty() && (power + 1) % 3 == 0) whole += ',';
        whole += digit_at(rounded, power);
    }
    std::string fraction;
    for (int power = -1; power >= -field.decimals; --power) fraction += digit_at(rounded, power);

    // A value that rounds to zero carries no sign.
    const std::string sign = number.negative && !rounded.digits.empty() ? "-" : "";
    std::string body = field.decimals > 0 ? whole + "." + fraction : whole;
    if (whole.empty()) {
        if (field.decimals == 0)
            body = "0";
        else if (sign.size() + body.size() < field.width)
            body = "0" + body;
    }
    const std::string text = sign + body;
    if (text.size() <= field.width) return std::string(field.width - text.size(), ' ') + text;
    if (text.size() - field.width <= 4) return "%" + text;
    return "%" + std::string(number.negative ? "-" : "") +
           numbers::exponent_form(number.digits, number.exponent_letter);
}

std::string format_text(const FieldValue& value, std::size_t width) {
    const auto* text = std::get_if<std::string>(&value);
    if (text == nullptr) throw std::invalid_argument("a number was given to a text field");
    // Texts come from PRINT.FIL: a control byte in one must not drive the printer.
    std::string shown = platform::shown_excerpt(*text, width, "");
    const auto characters = static_cast<std::size_t>(forms::cell_count(shown));
    return shown + std::string(width - characters, ' ');
}

// Width of the text field starting at `at` (a backslash, blanks, a backslash), or 0.
std::size_t text_field_at(std::string_view t, std::size_t at) {
    if (t[at] != '\\') return 0;
    std::size_t end = at + 1;
    while (end < t.size() && t[end] == ' ') ++end;
    return end < t.size() && t[end] == '\\' ? end - at + 1 : 0;
}

// The numeric field starting at `at`, width 0 when none starts there. Commas count only
// between the field's digits before its point; a point only when a digit follows it.
NumericField numeric_field_at(std::string_view t, std::size_t at) {
    NumericField field;
    std::size_t end = at;
    if (t[end] == '#') {
        while (end < t.size() && (t[end] == '#' || t[end] == ',')) ++end;
        while (t[end - 1] == ',') --end;
        field.thousands = t.substr(at, end - at).find(',') != std::string_view::npos;
    }
    if (end + 1 < t.size() && t[end] == '.' && t[end + 1] == '#') {
        ++end;
        while (end < t.size() && t[end] == '#') {
            ++end;
            ++field.decimals;
        }
    }
    field.width = end - at;
    return field;
}

}  // namespace

std::string fill_template(std::string_view t, std::span<const FieldValue> values) {
    std::string out;
    std::size_t next = 0;
    std::size_t at = 0;
    while (at < t.size()) {
        if (t[at] == '_' && at + 1 < t.size()) {
            out += t[at + 1];
            at += 2;
            continue;
        }
        if (const std::size_t width = text_field_at(t, at); width > 0) {
            if (next == values.size()) break;
            out += format_text(values[next++], width);
            at += width;
            continue;
        }
        if (const NumericField field = numeric_field_at(t, at); field.width > 0) {
            if (next == values.size()) break;
            out += format_number(values[next++], field);
            at += field.width;
            continue;
        }
        out += t[at++];
    }
    if (next != values.size()) throw std::invalid_argument("more values than template fields");
    return out;
}

}  // namespace recsheet
