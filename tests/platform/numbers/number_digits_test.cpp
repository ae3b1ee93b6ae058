// The two number helpers both programs build their figures on: the exact decimal
// expansion of a binary value, and rounding to the nearest whole number, halves to even.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/numbers/decimal_digits.hpp"
#include "platform/numbers/nearest_even.hpp"

namespace {

// Each way must match std::nearbyint, which follows the current rounding mode. Nothing here
// changes that mode, so halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
TEST(NearestEven, AgreesWithTheDefaultRoundingMode) {
    std::vector<std::pair<const char*, double (*)(double)>> ways{
        {"chosen", numbers::nearest_even}, {"addition", numbers::nearest_by_addition}};
    // A null pointer means there is no such instruction to use, and the loops then run over the
    // other two ways.
    if (const numbers::Rounding instruction = numbers::rounding_instruction())
        ways.emplace_back("instruction", instruction);
#if defined(__aarch64__)
    EXPECT_NE(numbers::rounding_instruction(), nullptr) << "every aarch64 processor has frintn";
#endif
    // 2^52: from here up a double has no fraction bits. Just below, two_52 - 0.5 lies between an
    // odd number and 2^52 and goes up, while two_52 - 1.5 goes down to 4503599627370494.
    const double two_52 = 4503599627370496.0;
    for (const double x : {0.0,
                           -0.0,
                           0.5,
                           1.5,
                           2.5,
                           -2.5,
                           3.5,
                           -3.5,
                           0.49999999999999994,
                           -0.49999999999999994,
                           static_cast<double>(1.12f * 16),
                           2.0000001,
                           1e300,
                           -1e300,
                           two_52 - 0.5,
                           two_52 - 1.5,
                           two_52,
                           two_52 + 1,
                           two_52 * 2 + 2,
                           static_cast<double>(FLT_MAX),
                           DBL_MIN,
                           -DBL_MIN,
                           std::numeric_limits<double>::infinity()}) {
        const double expected = std::nearbyint(x);
        for (const auto& [way, nearest] : ways) {
            EXPECT_EQ(nearest(x), expected) << way << ", x = " << x;
            // -0.0 == 0.0 holds, so the check above can't see a lost sign; -0.49999999999999994
            // must give -0.0.
            EXPECT_EQ(std::signbit(nearest(x)), std::signbit(expected)) << way << ", x = " << x;
        }
    }
    // NaN equals nothing, itself included, so it can't go through the loop's EXPECT_EQ.
    for (const auto& [way, nearest] : ways) EXPECT_TRUE(std::isnan(nearest(std::nan("")))) << way;
}

// Every digit of the expansion, from the largest double to the smallest subnormal.
TEST(ExactDecimal, GivesEveryDigitOfTheBinaryValue) {
    struct Case {
        double value;
        const char* leading;  // the first digits
        std::size_t digit_count;
        // The power of ten of the first digit: 123456789.125 starts at 10^8, and 0.1 at 10^-1.
        int exponent;
    };
    // The double nearest 1e23 lies just below it, hence 23 digits and exponent 22. The digits of
    // 2^-n are those of 5^n: 5^27 fits in 64 bits, 5^28 does not.
    const Case cases[] = {
        {1.0, "1", 1, 0},
        {0.1, "1000000000000000055511151231257827021181583404541015625", 55, -1},
        {static_cast<double>(1.12f), "112000000476837158203125", 24, 0},
        {123456789.125, "123456789125", 12, 8},
        {1e23, "99999999999999991611392", 23, 22},
        // Either side of what one 64-bit number holds, whole and after the point.
        {0x1p63, "9223372036854775808", 19, 18},
        {0x1p64, "18446744073709551616", 20, 19},
        {0x1p-27, "7450580596923828125", 19, -9},
        {0x1p-28, "37252902984619140625", 20, -9},
        {DBL_MAX, "17976931348623157081452742373170435679807056752584", 309, 308},
        {DBL_MIN, "22250738585072013830902327173324040642192159804623", 715, -308},
        {std::numeric_limits<double>::denorm_min(), "4940656458412465441765687928682213723", 751,
         -324},
    };
    for (const Case& c : cases) {
        const numbers::DecimalDigits d = numbers::exact_decimal(c.value);
        // Only a prefix is compared, as the longest expansions are not written out in full; the
        // digit count covers the length of the rest.
        EXPECT_EQ(d.digits.substr(0, std::string(c.leading).size()), c.leading) << c.value;
        EXPECT_EQ(d.digits.size(), c.digit_count) << c.value;
        EXPECT_EQ(d.exponent, c.exponent) << c.value;
        EXPECT_NE(d.digits.back(), '0') << c.value;
    }
    // Zero has no first significant digit, so it gives an empty string and stays out of the table,
    // where back() needs a digit.
    EXPECT_TRUE(numbers::exact_decimal(0.0).digits.empty());
}

}  // namespace
