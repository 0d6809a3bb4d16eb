#include "utilstr.h"

#include <cstdint>

#include "detail/bignum.h"
#include "detail/extendedbits.h"
#include "powersoften.h"

namespace pivek {

namespace {

// Bounds that keep the arithmetic on the digits and the exponent finite for
// texts of any length. Once the accumulated mantissa reaches kMantissaCap,
// further digits are too small to reach its last bit; they are counted as a
// power of ten instead of being added.
constexpr Extended kMantissaCap = 1e4900_x;
constexpr int64_t kExponentCap = 1000000000; // far beyond any representable power
// A whole mantissa of at least 1 times 10^4933 exceeds the largest value;
// one below 10^4901 times 10^-9860 is below half the least subnormal.
constexpr int64_t kOverflowingPower = 4933;
constexpr int64_t kVanishingPower = -9860;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The extended real nearest to mantissa * 10^power beyond the exactly
// representable powers, worked out in big integers.
[[gnu::noinline]] Extended ScaleExactly(Extended mantissa, int64_t power)
{
    if (power >= kOverflowingPower) throw FloatError(FloatErrorKind::Overflow);
    if (power < kVanishingPower) return 0.0_x;
    const detail::ExtendedParts p = detail::Decompose(mantissa);
    const int64_t scale = static_cast<int64_t>(p.exponent) - 63; // mantissa = m * 2^scale
    if (power > 0) {
        // m 5^power 2^(scale + power)
        detail::BigUint v = detail::FivePower(static_cast<uint32_t>(power));
        v.MultiplyBy(p.significand);
        return detail::RoundToExtended(false, v, scale + power);
    }
    // m 2^(scale + power) / 5^-power
    return detail::RoundQuotientToExtended(false, detail::BigUint(p.significand),
                                           detail::FivePower(static_cast<uint32_t>(-power)),
                                           scale + power);
}

// The extended real nearest to mantissa * 10^power, for a whole mantissa >= 1.
// Within the exactly representable powers this is one multiplication or
// division, each rounded once.
Extended Scale(Extended mantissa, int64_t power)
{
    if (power == 0) return mantissa;
    if (power > 0 && power <= kMaxExactTenPower)
        return Mul(mantissa, ExactTenPower(static_cast<int>(power)));
    if (power < 0 && power >= -kMaxExactTenPower)
        return Div(mantissa, ExactTenPower(static_cast<int>(-power)));
    return ScaleExactly(mantissa, power);
}

} // namespace

Extended ParseNumber(std::string_view text)
{
    const size_t n = text.size();
    const size_t firstComma = text.find(',');
    // The text as the reader sees it: the first comma reads as a point.
    auto at = [&](size_t k) { return k == firstComma ? '.' : text[k]; };

    size_t i = 0;
    while (i < n && at(i) == ' ') ++i;
    bool negative = false;
    if (i < n && (at(i) == '+' || at(i) == '-')) {
        negative = at(i) == '-';
        ++i;
    }
    if (i >= n) return 0.0_x; // nothing after the blanks or the sign

    Extended mantissa = 0;
    int64_t power = 0; // exponent minus digits after the point, plus dropped digits
    auto takeDigit = [&](char c, bool afterPoint) {
        if (mantissa < kMantissaCap) {
            mantissa = mantissa * 10 + static_cast<Extended>(c - '0');
            if (afterPoint) --power;
        } else if (!afterPoint) {
            ++power;
        }
    };

    while (i < n && IsDigit(at(i))) takeDigit(at(i++), false);
    if (i < n && at(i) == '.') {
        ++i;
        while (i < n && IsDigit(at(i))) takeDigit(at(i++), true);
    }
    if (i < n && (at(i) == 'e' || at(i) == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (at(i) == '+' || at(i) == '-')) {
            negativeExponent = at(i) == '-';
            ++i;
        }
        if (i >= n || !IsDigit(at(i))) return 0.0_x;
        int64_t exponent = 0;
        while (i < n && IsDigit(at(i))) {
            if (exponent < kExponentCap) exponent = exponent * 10 + (at(i) - '0');
            ++i;
        }
        power += negativeExponent ? -exponent : exponent;
    }
    if (i != n) return 0.0_x;

    const Extended magnitude = mantissa == 0 ? 0.0_x : Scale(mantissa, power);
    return negative ? -magnitude : magnitude;
}

} // namespace pivek
