#include "platform/numbers/decimal_digits.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

namespace numbers {

namespace {

void drop_trailing_zeros(DecimalDigits& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// m x 2^e when e >= 0, m x 5^-e when e < 0, where that fits 64 bits.
std::optional<std::uint64_t> small_expansion(std::uint64_t mantissa, int exponent) {
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    if (exponent >= 0)
        return std::countl_zero(mantissa) > exponent ? std::optional(mantissa << exponent)
                                                     : std::nullopt;
    for (int fives = -exponent; fives > 0; --fives) {
        if (mantissa > most / 5) return std::nullopt;
        mantissa *= 5;
    }
    return mantissa;
}

// The digits of a whole number with `places` of them after the point.
DecimalDigits digits_of(std::uint64_t whole, int places) {
    char text[20];
    std::size_t length = 0;
    for (; whole != 0; whole /= 10) text[length++] = static_cast<char>('0' + whole % 10);
    DecimalDigits d;
    d.exponent = static_cast<int>(length) - places - 1;
    std::size_t first = 0;
    while (text[first] == '0') ++first;  // the lowest digits: trailing zeros
    d.digits.assign(std::make_reverse_iterator(text + length),
                    std::make_reverse_iterator(text + first));
    return d;
}

}  // namespace

// A finite double is m x 2^e with a whole m of at most 53 bits, so its expansion is the
// whole number m x 2^e, or for e < 0 the whole number m x 5^-e with -e places after the
// point. Whole-number arithmetic gives every digit exactly, with no decimal tables to load.
DecimalDigits exact_decimal(double magnitude) {
    if (magnitude == 0) return DecimalDigits{};
    // IEEE double: 52 stored bits of m, an 11-bit biased exponent; a subnormal has no
    // leading 1 and the exponent of the smallest normal.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>(bits >> 52 & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased != 0) mantissa |= std::uint64_t{1} << 52;
    int exponent = std::max(biased, 1) - 1075;
    // Trailing zero bits of m are whole twos: a float widened to a double has 29 of them,
    // and each is one five fewer to multiply by.
    const int twos_in_m = std::countr_zero(mantissa);
    mantissa >>= twos_in_m;
    exponent += twos_in_m;

    // Most figures are whole or nearly so: m x 2^e or m x 5^-e fits 64 bits, one number.
    if (const std::optional<std::uint64_t> whole = small_expansion(mantissa, exponent))
        return digits_of(*whole, std::max(0, -exponent));

    // Base 10^9 limbs, the lowest first, on the stack: the longest expansion, the smallest
    // subnormal's m x 5^1074, has 767 digits (86 limbs); 2^1024 has 309.
    constexpr std::uint64_t limb_base = 1'000'000'000;
    constexpr int limb_digits = 9;
    std::array<std::uint32_t, 90> limbs;
    std::size_t count = 0;
    for (; mantissa != 0; mantissa /= limb_base)
        limbs[count++] = static_cast<std::uint32_t>(mantissa % limb_base);
    const auto multiply = [&](std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint64_t product = limbs[i] * factor + carry;
            limbs[i] = static_cast<std::uint32_t>(product % limb_base);
            carry = product / limb_base;
        }
        for (; carry != 0; carry /= limb_base)
            limbs[count++] = static_cast<std::uint32_t>(carry % limb_base);
    };
    // Factors stay below 2^32, so a limb times a factor plus the carry fits 64 bits.
    const int places = std::max(0, -exponent);
    for (int twos = std::max(0, exponent); twos > 0; twos -= 31)
        multiply(std::uint64_t{1} << std::min(twos, 31));
    for (int fives = places; fives > 0; fives -= 13) {
        std::uint64_t factor = 1;
        for (int i = std::min(fives, 13); i > 0; --i) factor *= 5;
        multiply(factor);
    }

    // The highest limb without its leading zeros, then every other one in full.
    std::array<char, 90 * limb_digits> text;
    std::size_t length = 0;
    for (std::uint32_t top = limbs[count - 1]; top != 0; top /= 10)
        text[length++] = static_cast<char>('0' + top % 10);
    std::reverse(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    const auto top_digits = static_cast<int>(length);
    for (std::size_t i = count - 1; i-- > 0;) {
        std::uint32_t limb = limbs[i];
        for (int place = limb_digits - 1; place >= 0; --place, limb /= 10)
            text[length + static_cast<std::size_t>(place)] = static_cast<char>('0' + limb % 10);
        length += limb_digits;
    }
    while (length > 0 && text[length - 1] == '0') --length;

    DecimalDigits d;
    d.exponent = static_cast<int>(count - 1) * limb_digits + top_digits - places - 1;
    d.digits.assign(text.data(), length);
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

}  // namespace numbers
