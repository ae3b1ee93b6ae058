#include "recsheet/sheet_template.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace recsheet {

namespace {

// A number as decimal digits: value = d1.d2d3... x 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zero, no trailing zero; empty for zero
    int exponent = 0;    // power of ten of the first digit
};

void drop_trailing_zeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// Keeps the digits at or above 10^place, rounding halves away from zero.
void round_at(Decimal& d, int place) {
    const int keep = d.exponent - place + 1;
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(0, 1, '1');
            ++d.exponent;
        }
    }
    drop_trailing_zeros(d);
}

// The exact binary value, then rounded to the digits its kind is good for, as the plain
// number text would show it: a single's 2.675 prints as 2.68, not as the 2.67499... it holds.
Decimal decimal_of(double value, int significant) {
    if (!std::isfinite(value)) throw std::invalid_argument("a number field was given no number");
    char text[900];
    std::snprintf(text, sizeof text, "%.800e", std::fabs(value));
    const std::string_view all(text);
    const std::size_t e = all.find('e');
    Decimal d;
    d.negative = std::signbit(value);
    d.digits = std::string(1, all[0]) + std::string(all.substr(2, e - 2));
    d.exponent = std::atoi(text + e + 1);
    drop_trailing_zeros(d);
    if (d.digits.empty()) d.exponent = 0;
    round_at(d, d.exponent - (significant - 1));
    return d;
}

struct Number {
    Decimal value;
    char exponent_letter;
};

Number number_of(const FieldValue& value) {
    if (const auto* i = std::get_if<std::int16_t>(&value)) return {decimal_of(*i, 5), 'E'};
    if (const auto* f = std::get_if<float>(&value)) return {decimal_of(*f, 7), 'E'};
    if (const auto* x = std::get_if<double>(&value)) return {decimal_of(*x, 15), 'D'};
    throw std::invalid_argument("a text was given to a number field");
}

char digit_at(const Decimal& d, int power) {
    const int index = d.exponent - power;
    if (d.digits.empty() || index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[static_cast<std::size_t>(index)];
}

std::string exponent_form(const Decimal& d, char letter) {
    std::string text = d.negative ? "-" : "";
    text += d.digits[0];
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    text += letter;
    text += d.exponent < 0 ? '-' : '+';
    const std::string power = std::to_string(std::abs(d.exponent));
    if (power.size() < 2) text += '0';
    return text + power;
}

struct NumericField {
    std::size_t width = 0;  // every character of the field, commas and point included
    int decimals = 0;
    bool thousands = false;
};

std::string format_number(const FieldValue& value, const NumericField& field) {
    const Number number = number_of(value);
    Decimal rounded = number.value;
    round_at(rounded, -field.decimals);

    std::string whole;
    for (int power = rounded.exponent; !rounded.digits.empty() && power >= 0; --power) {
        if (field.thousands && !whole.empty() && (power + 1) % 3 == 0) whole += ',';
        whole += digit_at(rounded, power);
    }
    std::string fraction;
    for (int power = -1; power >= -field.decimals; --power) fraction += digit_at(rounded, power);

    // A value that rounds to zero carries no sign.
    const std::string sign = rounded.negative && !rounded.digits.empty() ? "-" : "";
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
    return "%" + exponent_form(number.value, number.exponent_letter);
}

std::string format_text(const FieldValue& value, std::size_t width) {
    const auto* text = std::get_if<std::string>(&value);
    if (text == nullptr) throw std::invalid_argument("a number was given to a text field");
    std::string shown = text->substr(0, std::min(text->size(), width));
    shown.resize(width, ' ');
    return shown;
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
