// Mathematical functions on extended reals: the angle conversion and tangent
// behind the friction coefficient, and the logarithms and powers of ten behind
// the digit layout of displayed numbers.
#pragma once

#include <cstdint>
#include <cstring>

#include "extended.h"

// Degrees to radians: (x * pi) / 180, the product first.
Extended DegToRadian(Extended x);

// tan x for |x| < 2^63; larger arguments raise the invalid-operation error.
Extended TanOf(Extended x);

// log10 x for x > 0 as ln(x) / ln(10); +0 for x <= 0.
Extended Log10Safe(Extended x);

// 10^x as 2^t with t = (x * ln 10) * log2 e split into a whole number and a
// remainder. Raises the overflow error when the result exceeds the range.
Extended TenPower(Extended x);

// TenPower of a whole number k; the same value, looked up for small k.
Extended TenPowerOfWhole(int32_t k);

// The largest whole number not greater than x.
Extended FloorOf(Extended x);

// The decimal exponent of the leading digit of |x|; 0 for x = 0.
inline int32_t DecimalExponent(Extended x);

// value limited to lo..hi; hi wins when lo > hi.
int32_t ClampInt(int32_t lo, int32_t hi, int32_t value);

// ---- the decimal exponent, inline for the formatting of every number -------

// floor(Log10Safe(a)) for a > 0, through the logarithm.
int32_t DecimalExponentByLogarithm(Extended a);

// The extended values nearest to 10^k for |k| <= kNearPowers, read by the
// C library's correctly rounded conversion.
struct NearestPowers {
    static constexpr int kNearPowers = 40;
    static const NearestPowers& Table();
    NearestPowers();
    Extended operator[](int k) const { return value[k + kNearPowers]; }
    Extended value[2 * kNearPowers + 1];
};

// Decides floor(log10 a) for a > 0 without a logarithm when a is clearly
// apart from every power of ten: there the computed logarithm, a few units in
// its last place from the exact one, has the same floor. False when a is
// outside the table or within 2^-50 (relative) of a power of ten.
inline bool ClearDecimalExponent(Extended a, int32_t& exponent)
{
    // 2^e2 <= a < 2^(e2 + 1), read off the biased exponent of a normal value
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &a, sizeof bytes);
    const int biased = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
    if (biased == 0) return false;
    const int e2 = biased - 16383;
    if (e2 < -130 || e2 > 130) return false;
    // floor(e2 * log10 2) for |e2| <= 130, in integers: 78913 / 2^18 ~ log10 2
    int k = (e2 * 78913) >> 18;
    if (k + 2 > NearestPowers::kNearPowers || k - 1 < -NearestPowers::kNearPowers) return false;
    const NearestPowers& power = NearestPowers::Table();
    if (a >= power[k + 1]) ++k;
    // 10^0 .. 10^27 are exact, and their computed logarithms are never
    // below their exponents (a property the tests hold the logarithm to).
    if (a == power[k] && k >= 0 && k <= 27) {
        exponent = k;
        return true;
    }
    constexpr Extended kMargin = 1.0L / 1125899906842624.0L; // 2^-50
    const Extended below = power[k];
    const Extended above = power[k + 1];
    if (a - below <= below * kMargin || above - a <= above * kMargin) return false;
    exponent = k;
    return true;
}

inline int32_t DecimalExponent(Extended x)
{
    if (x == 0) return 0;
    const Extended a = x < 0 ? -x : x;
    int32_t exponent;
    if (ClearDecimalExponent(a, exponent)) return exponent;
    return DecimalExponentByLogarithm(a);
}
