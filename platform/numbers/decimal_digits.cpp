#include "platform/numbers/decimal_digits.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace numbers {

namespace {

void drop_trailing_zeros(DecimalDigits& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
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

    // Base 10^9 limbs, the lowest first.
    constexpr std::uint64_t limb_base = 1'000'000'000;
    std::vector<std::uint32_t> limbs;
    for (; mantissa != 0; mantissa /= limb_base)
        limbs.push_back(static_cast<std::uint32_t>(mantissa % limb_base));
    const auto multiply = [&limbs](std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs) {
            const std::uint64_t product = limb * factor + carry;
            limb = static_cast<std::uint32_t>(product % limb_base);
            carry = product / limb_base;
        }
        for (; carry != 0; carry /= limb_base)
            limbs.push_back(static_cast<std::uint32_t>(carry % limb_base));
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

    DecimalDigits d;
    d.digits = std::to_string(limbs.back());
    for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
        const std::string part = std::to_string(*limb);
        d.digits.append(9 - part.size(), '0').append(part);
    }
    d.exponent = static_cast<int>(d.digits.size()) - places - 1;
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

}  // namespace numbers
