/*
 * Checks the formatter that fills the sheet's line templates with values. A template is plain text
 * with picture fields: backslashes enclose a text field, "#" marks digit positions, and "_" makes
 * the next character literal. The tests go from one field filled with one value to several fields
 * in a row, then to values the template refuses, and last to the stored lengths of the sheet's own
 * templates.
 */
#include "recsheet/sheet_template.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "recsheet/record_sheet.hpp"

namespace {

using recsheet::FieldValue;
using recsheet::fill_template;

// FieldValue picks its alternative by type, and a literal such as 7 is an int, so the cast selects
// the 16-bit one. v must lie within -32768 to 32767 to keep its value.
std::int16_t i16(int v) {
    return static_cast<std::int16_t>(v);
}

struct FieldCase {
    std::string line_template;
    FieldValue value;
    std::string expected;
};

// Describes a value with its type for the failure trace. std::to_string gives six decimals, so
// 0.00001f appears as 0.000010.
std::string shown(const FieldValue& v) {
    return std::visit(
        [](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            // The choice must be made at compile time: std::to_string has no overload for a
            // string, so that branch may not be compiled for one.
            if constexpr (std::is_same_v<T, std::string>)
                return "text \"" + x + "\"";
            else if constexpr (std::is_same_v<T, std::int16_t>)
                return "int16 " + std::to_string(x);
            else if constexpr (std::is_same_v<T, float>)
                return "single " + std::to_string(x);
            else
                return "double " + std::to_string(x);
        },
        v);
}

// Text widths include both backslashes and count letters, not bytes: six positions hold a two-byte
// letter, "CU" and three blanks. An escaped control byte is written whole or not at all. In 11
// positions "AC\x1b[2J" takes nine and the four characters of "\x0c" no longer fit, so two blanks
// follow; 13 positions hold both.
TEST(SheetTemplate, FillsOneFieldByItsRules) {
    // A number too wide for its field is printed in full behind "%". 123456 in "##.##" needs four
    // positions more than the two before the point and stays as digits; 1234567 needs five more
    // and turns to an exponent. A minus sign takes a position too, so -0.25 gives "-0.25" in
    // "##.##", "-.25" in "#.##" and "%-.25" in ".##". A result that rounds to zero loses its sign.
    const FieldCase cases[] = {
        // Text fields: padded, cut, leading blank kept.
        {"INTERNAL STRUCTURE: \\          \\##", std::string(" STANDARD"),
         "INTERNAL STRUCTURE:  STANDARD   "},
        {"\\           \\|", std::string("LARGE PULSE LASER "), "LARGE PULSE L|"},
        {"\\ \\|", std::string(""), "   |"},
        // A text from the exchange file never reaches the printer with a control byte in it.
        {"\\         \\|", std::string("AC\x1b[2J\f"), "AC\\x1b[2J  |"},
        {"\\           \\|", std::string("AC\x1b[2J\f"), "AC\\x1b[2J\\x0c|"},
        {"\\    \\|",
         std::string("\xc3\x89"
                     "CU"),
         "\xc3\x89"
         "CU   |"},  // a two-byte letter
        // "_" makes the next character literal, also in the rest after the last field.
        {std::string(recsheet::sheet_lines::type), std::string("CLAN"),
         "TYPE:CLAN   _____________________ TONS"},
        {"_\\ \\##", i16(7), "\\ \\ 7"},
        {"_###|", i16(5), "# 5|"},
        {"##_", i16(5), " 5_"},
        // Whole-number fields round halves away from zero.
        {"###", 1.5f, "  2"},
        {"###", 2.5f, "  3"},
        {"###", -2.5f, " -3"},
        {"###", 3.0f, "  3"},
        {"###", 0.4f, "  0"},
        {"####", i16(-32768), "%-32768"},
        // Decimals: rounded on the value's own digits, a single's 2.675 is 2.675.
        {"##.##", 2.675f, " 2.68"},
        {"##.##", 2.75f, " 2.75"},
        {"##.#", 12.25f, "12.3"},
        {"##.##", -1.5f, "-1.50"},
        {"##.##", -10.5f, "%-10.50"},
        {"##.##", -0.001f, " 0.00"},
        // Below 1: a 0 before the point when there is room for it.
        {"#.#", 0.5f, "0.5"},
        {".#", 0.5f, ".5"},
        {"##.##", -0.25f, "-0.25"},
        {"#.##", -0.25f, "-.25"},
        {".##", -0.25f, "%-.25"},
        // Thousands grouping; the template's commas are positions of the field.
        {"##,###,###.##", 1234567.5, " 1,234,567.50"},
        {"##,###,###.##", 12345678.25, "12,345,678.25"},
        {"##,###,###.##", 123456789.0, "%123,456,789.00"},
        {"##,###,###.##", 99999999999.0, "%99,999,999,999.00"},
        {"##,###,###.##", 999999.995, " 1,000,000.00"},
        {"##,###,###.##", 0.0, "         0.00"},
        {"##,###,###.##", 1.5e15, "%1.5D+15"},
        {"#,###", i16(1000), "1,000"},
        // Overflow by more than four positions turns to the exponent form.
        {"##.##", 123456.0f, "%123456.00"},
        {"##.##", 1234567.0f, "%1.234567E+06"},
        {"#", 0.00001f, "0"},
        // Characters that only look like field parts stay literal.
        {"TONS. ##", i16(4), "TONS.  4"},
        {"###, ", i16(12), " 12, "},
        {"MP'S: ###-", i16(5), "MP'S:   5-"},
    };
    for (const auto& c : cases) {
        // The brackets make leading and trailing blanks of the template visible in a failure.
        SCOPED_TRACE("template [" + c.line_template + "] with " + shown(c.value));
        EXPECT_EQ(fill_template(c.line_template, {c.value}), c.expected);
    }
}

TEST(SheetTemplate, FillsFieldsLeftToRightAndStopsWhereTheValuesEnd) {
    EXPECT_EQ(fill_template(recsheet::sheet_lines::tonnage, {i16(55), i16(55)}),
              "TONNAGE:          55 TONS          55");
    EXPECT_EQ(fill_template(recsheet::sheet_lines::center_torso, {22.0f, i16(30), i16(9)}),
              "CENTER TORSO: 22         30/ 9");
    // Output ends just before the first field without a value: the " B " ahead of it is kept, the
    // " C" behind it is lost.
    EXPECT_EQ(fill_template("A ## B ## C", {i16(1)}), "A  1 B ");
    EXPECT_EQ(fill_template("NO FIELDS _#", {}), "NO FIELDS #");
}

// Text in a number field, a number in a text field and more values than fields all throw. Too few
// values are no error, as the test above shows.
TEST(SheetTemplate, RejectsValuesThatDoNotFitTheTemplate) {
    EXPECT_THROW(fill_template("##", {std::string("X")}), std::invalid_argument);
    EXPECT_THROW(fill_template("\\ \\", {i16(1)}), std::invalid_argument);
    EXPECT_THROW(fill_template("##", {i16(1), i16(2)}), std::invalid_argument);
}

TEST(SheetTemplate, LinesKeepTheirTrailingBlanks) {
    namespace L = recsheet::sheet_lines;
    // Lengths are those of the stored template, so a "_" that makes the next character literal
    // counts as well. Text after the last field is copied to the output, which means that a lost
    // trailing blank would change the printed line.
    const std::pair<std::string_view, std::size_t> lines[] = {
        {L::type, 60},
        {L::tonnage, 37},
        {L::structure, 37},
        {L::engine, 37},
        {L::walking, 37},
        {L::running, 37},
        {L::jumping, 37},
        {L::masc, 37},
        {L::lam_jump, 37},
        {L::heat_sinks, 37},
        {L::heat_displacement, 37},
        {L::gyro, 37},
        {L::cockpit, 37},
        {L::lam_conversion, 37},
        {L::armor_factor, 37},
        {L::armor_type, 30},
        {L::location_heading, 30},
        {L::head, 30},
        {L::center_torso, 30},
        {L::side_torso, 30},
        {L::arm, 30},
        {L::leg, 30},
        {L::pod_space, 39},
        {L::tonnage_remaining, 40},
        {L::criticals, 32},
        {L::criticals_left, 32},
        {L::weapon_totals, 32},
        {L::combat_value, 24},
        {L::construction_cost, 33},
        {L::weapon_heading, 56},
        {L::weapon_row, 55},
    };
    for (const auto& [line, length] : lines) {
        SCOPED_TRACE(std::string(line));
        EXPECT_EQ(line.size(), length);
    }
}

}  // namespace
