#pragma once
// The record sheet's line templates: text fields (\  \), numeric fields (# with one "."
// and, before it, "," for thousands), "_" to print the next character as it is, and every
// other character printed unchanged.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace recsheet {

// A value keeps its kind: the kind decides how many digits a number is good for.
using FieldValue = std::variant<std::int16_t, float, double, std::string>;

// Fills the template's fields left to right with `values`. Output stops at the first field
// that has no value left; after the last field the rest of the template is printed.
// A text given to a numeric field, or a number to a text field, is a std::invalid_argument.
std::string fill_template(std::string_view line_template, std::span<const FieldValue> values);

inline std::string fill_template(std::string_view line_template,
                                 std::initializer_list<FieldValue> values) {
    return fill_template(line_template, std::span<const FieldValue>(values.begin(), values.size()));
}

}  // namespace recsheet
