/*
 * Checks how numbers become text for screens and files. number_text puts a blank where a minus
 * sign would stand, exchange_text leaves that blank out, and pattern_text fills a layout of digit
 * places. The value's type decides how many digits survive and which exponent letter is used, so
 * the cases keep their exact types.
 */
#include "foundry/rules/number_text.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

using foundry::exchange_text;
using foundry::number_text;
using foundry::pattern_text;

// A template, so that the value reaches number_text in its own type and picks the matching
// overload.
template <typename T>
struct Case {
    T value;
    const char* expected;
};

TEST(NumberText, Int16ShowsSignPlaceAndAllDigits) {
    const Case<std::int16_t> cases[] = {
        {0, " 0"}, {20, " 20"}, {-5, "-5"}, {32767, " 32767"}, {-32768, "-32768"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(number_text(c.value), c.expected);
    }
}

// Plain notation is used while seven places suffice: 9999999 stays plain and 10000000 becomes
// 1E+07. Below 1 the decimals count, so .0000001 stays plain, but 0.00001234567 needs eleven and
// gets an exponent. The zero before the point is dropped, and negative zero shows no sign.
TEST(NumberText, SingleKeepsSevenSignificantDigits) {
    const Case<float> cases[] = {
        {0.0f, " 0"},
        {-0.0f, " 0"},
        {0.5f, " .5"},
        {10.0f, " 10"},
        {-0.25f, "-.25"},
        {-1.5f, "-1.5"},
        {1.12f, " 1.12"},
        {2.75f, " 2.75"},
        {0.1f, " .1"},
        {0.1f + 0.2f, " .3"},
        {123.456f, " 123.456"},
        {16.0f * 1.12f, " 17.92"},
        {9999999.0f, " 9999999"},
        {1234568.5f, " 1234569"},  // an exact half goes away from zero, not to the even digit
        {0.0000001f, " .0000001"},
        {10000000.0f, " 1E+07"},
        {12345678.0f, " 1.234568E+07"},
        {-10000000.0f, "-1E+07"},
        {0.00000001f, " 1E-08"},
        {0.00001234567f, " 1.234567E-05"},
        {1e20f, " 1E+20"},
        {std::numeric_limits<float>::max(), " 3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(number_text(c.value), c.expected);
    }
}

// The same rules with fifteen places and the letter D. 1e15 needs sixteen digits and turns to
// 1D+15, and 1e-15 is the last power of ten written plainly. 0.1 + 0.2 shows as .3 because its
// error lies beyond the fifteenth digit.
TEST(NumberText, DoubleKeepsFifteenSignificantDigits) {
    const Case<double> cases[] = {
        {0.0, " 0"},
        {0.5, " .5"},
        {-0.25, "-.25"},
        {7321812.5, " 7321812.5"},
        {0.1 + 0.2, " .3"},
        {1.0 / 3.0, " .333333333333333"},
        {2.0 / 3.0, " .666666666666667"},
        {12345678901234.25, " 12345678901234.3"},  // exact half, away from zero
        {10000000.0, " 10000000"},
        {999999999999999.0, " 999999999999999"},
        {1e15, " 1D+15"},
        {1234567890123456.0, " 1.23456789012346D+15"},
        {0.000000000000001, " .000000000000001"},
        {1e-16, " 1D-16"},
        {-2.5e-20, "-2.5D-20"},
        {1e100, " 1D+100"},
        {std::numeric_limits<double>::denorm_min(), " 4.94065645841247D-324"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(number_text(c.value), c.expected);
    }
}

TEST(NumberText, ExchangeFormDropsOnlyTheBlankOfANonNegativeValue) {
    // The braces make the argument a 16-bit integer; a bare 51 would be an int.
    EXPECT_EQ(exchange_text(std::int16_t{51}), "51");
    EXPECT_EQ(exchange_text(std::int16_t{0}), "0");
    EXPECT_EQ(exchange_text(std::int16_t{-3}), "-3");
    EXPECT_EQ(exchange_text(0.5f), ".5");
    EXPECT_EQ(exchange_text(-0.25f), "-.25");
    EXPECT_EQ(exchange_text(10000000.0f), "1E+07");
    EXPECT_EQ(exchange_text(7321812.5), "7321812.5");
    EXPECT_EQ(exchange_text(-1e16), "-1D+16");
}

TEST(PatternText, LaysOutDigitPlaces) {
    struct PatternCase {
        double value;
        const char* pattern;
        const char* expected;
    };
    // A 0 in the pattern always prints a digit, a # just when there is one to show: 0.5 is 0.50
    // under #0.00 but .5 under #.##. The pattern sets a minimum width, so 123 under 00 is not cut.
    // Rounding comes before layout, which lets 9.999 grow to 10.00, and no blank is kept for a
    // sign.
    const PatternCase cases[] = {
        {5, "00", "05"},           {3.5, "#0.00", "3.50"},
        {0.5, "#0.00", "0.50"},    {100, "#00", "100"},
        {1, "00.00", "01.00"},     {123, "00", "123"},
        {0, "#00", "00"},          {0, "#0.00", "0.00"},
        {10, "#0.00", "10.00"},    {1.12f, "00.00", "01.12"},
        {0.25f, "00.00", "00.25"}, {0.5, "00", "01"},  // exact halves go away from zero
        {2.5, "00", "03"},         {0.125, "#0.00", "0.13"},
        {9.999, "#0.00", "10.00"}, {0.4, "00", "00"},
        {-3.5, "#0.00", "-3.50"},  {-0.001, "00", "00"},  // rounds to zero: no sign
        {0.5, "#.##", ".5"},       {20, "##", "20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " with " + c.pattern);
        EXPECT_EQ(pattern_text(c.value, c.pattern), c.expected);
    }
}

}  // namespace
