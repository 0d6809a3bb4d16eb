// How DecimalExponent (utilmath.h) decides: by comparing with the nearest
// powers of ten where the value is clearly apart from every power, by the
// logarithm otherwise. Both ways are visible here so that tests can hold them
// equal. They are implemented in utilmath.cpp beside DecimalExponent, since
// they compute with its logarithm.
#pragma once

#include <cstdint>

#include "detail/decimalexponent.h"
#include "extended.h"

namespace pivek {

namespace detail {

// How far (relative) a value must lie from a power of ten for the comparisons
// with the nearest powers to decide its decimal exponent: 2^-40. The computed
// logarithm is within 2^-50 of the exact one, so beyond this margin it has
// the same floor as well, and the two ways agree.
inline constexpr Extended kClearMargin = 1.0_x / 1099511627776.0_x;

// The nearest powers of ten 10^-64 .. 10^64 with the bounds within which a
// value lies clearly apart from them: the decimal exponents of the values
// that a recalculation formats, decided in a few integer steps and two
// comparisons.
struct NearPowerBounds {
    static constexpr int kNear = 64;
    struct Entry {
        Extended power;      // the extended real nearest to 10^k
        Extended clearAbove; // 10^k (1 + kClearMargin): above it, clearly above 10^k
        Extended clearBelow; // 10^k (1 - kClearMargin): below it, clearly below 10^k
    };
    Entry entry[2 * kNear + 2];
    NearPowerBounds();
    const Entry& operator[](int k) const { return entry[k + kNear]; }
};

inline const NearPowerBounds& NearPowers()
{
    static const NearPowerBounds bounds;
    return bounds;
}

// DecimalExponent for a > 0 from the table, when it decides: a normal value
// between 2^-212 and 2^212 that is clearly apart from the powers of ten
// around it, or exactly one of 10^0 .. 10^27.
inline bool NearDecimalExponent(Extended a, int32_t& exponent)
{
    const int biased = a.Bits().signExponent & 0x7FFF;
    const int e = biased - 16383; // 2^e <= a < 2^(e+1)
    if (e < -212 || e > 212 || biased == 0) return false;
    // floor(log10 a) is floor(e log10 2) or one more
    int k = DecimalExponentOfTwoPower(e);
    const NearPowerBounds& p = NearPowers();
    if (a >= p[k + 1].power) ++k;
    if (a > p[k].clearAbove && a < p[k + 1].clearBelow) {
        exponent = k;
        return true;
    }
    // 10^0 .. 10^27 are exact; their computed logarithms are never below
    // their exponents.
    if (a == p[k].power && k >= 0 && k <= 27) {
        exponent = k;
        return true;
    }
    return false;
}

// floor(Log10Safe(a)) for a > 0, through the logarithm.
int32_t DecimalExponentByLogarithm(Extended a);

// Decides floor(log10 a) for a > 0 without a logarithm when a is more than
// kClearMargin (relative) from every power of ten, where the computed
// logarithm has the same floor; and for the exact powers
// 10^0 .. 10^27, whose computed logarithms are never below their exponents.
// False otherwise (also for subnormal a and a beyond 10^4932).
bool ClearDecimalExponent(Extended a, int32_t& exponent);

} // namespace detail

} // namespace pivek
