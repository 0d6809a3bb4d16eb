// The bits of an extended real taken apart and put together, and the one
// rounding step (extendedformat.h) that turns an exactly known binary value
// into the nearest extended real, raising the overflow error above the range.
//
// Every correctly rounded result of this program (the decimal reader's
// scaling, the logarithm, 2^f - 1, the tangent) ends here: the value is
// known as an integer significand times a power of two, together with
// whether anything non-zero was cut off below it, and is rounded to nearest
// with ties to even, onto the subnormal grid where it is that small.
#pragma once

#include <cstdint>

#include "extendedformat.h"
#include "extendedtype.h"

namespace pivek {

namespace detail {

struct ExtendedParts {
    bool negative = false;
    // For a finite non-zero value: |x| = significand * 2^(exponent - 63).
    // Normal values have the top bit of the significand set; subnormal
    // values are given with the same exponent (-16382) and a smaller one.
    int32_t exponent = 0;
    uint64_t significand = 0;
};

inline ExtendedParts Decompose(Extended x)
{
    const ExtendedBits b = x.Bits();
    ExtendedParts p;
    p.significand = b.significand;
    p.negative = (b.signExponent & kSignBit) != 0;
    const int biased = b.signExponent & kBiasedMask;
    p.exponent = biased == 0 ? kMinNormalExponent : biased - kExponentBias;
    return p;
}

// Assembles a value from a significand with its top bit set (or a smaller
// one at the least exponent, a subnormal) and an exponent in range.
inline Extended Compose(bool negative, int32_t exponent, uint64_t significand)
{
    return Extended::FromBits(ComposeBits(negative, exponent, significand));
}

// 2^k as an extended real, for -16382 <= k <= 16383.
inline Extended TwoPower(int32_t k)
{
    return Compose(false, k, 1ull << 63);
}

// The extended real nearest to (top + sticky) * 2^scale, where top holds the
// leading 128 bits of a value (the highest bit set) and `sticky` says whether
// the value has non-zero bits below them. Ties go to the even significand.
// Values below half the least subnormal become zero; values that round
// above the largest finite one raise the overflow error.
Extended RoundToExtended(bool negative, U128 top, bool sticky, int64_t scale);

} // namespace detail

} // namespace pivek
