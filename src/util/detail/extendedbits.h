// The bits of an extended real, and the one rounding step that turns an
// exactly known binary value into the nearest extended real.
//
// Every correctly rounded result of this program (the decimal reader's
// scaling, the logarithm, 2^f - 1, the tangent) ends here: the value is
// known as an integer significand times a power of two, together with
// whether anything non-zero was cut off below it, and is rounded to nearest
// with ties to even, onto the subnormal grid where it is that small.
#pragma once

#include <cstdint>
#include <cstring>

#include "extended.h"

namespace pivek {

namespace detail {

using U128 = unsigned __int128;

// x87 extended layout: 64-bit significand with explicit leading bit, then
// sign and a 15-bit biased exponent.
inline constexpr int kExponentBias = 16383;
inline constexpr int kMinNormalExponent = -16382; // 2^-16382 is the least normal value
inline constexpr int kMaxExponent = 16383;        // the largest value is below 2^16384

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
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &x, sizeof bytes);
    ExtendedParts p;
    uint16_t signExponent;
    std::memcpy(&p.significand, bytes, 8);
    std::memcpy(&signExponent, bytes + 8, 2);
    p.negative = (signExponent & 0x8000) != 0;
    const int biased = signExponent & 0x7FFF;
    p.exponent = biased == 0 ? kMinNormalExponent : biased - kExponentBias;
    return p;
}

// Assembles a value from a significand with its top bit set (or a smaller
// one at the least exponent, a subnormal) and an exponent in range.
inline Extended Compose(bool negative, int32_t exponent, uint64_t significand)
{
    int biased = exponent + kExponentBias;
    if (exponent == kMinNormalExponent && !(significand >> 63)) biased = 0;
    const uint16_t signExponent =
        static_cast<uint16_t>((negative ? 0x8000 : 0) | (significand == 0 ? 0 : biased));
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signExponent, 2);
    Extended x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

// 2^k as an extended real, for -16382 <= k <= 16383.
inline Extended TwoPower(int32_t k)
{
    return Compose(false, k, 1ull << 63);
}

inline int BitLength(U128 v)
{
    const uint64_t high = static_cast<uint64_t>(v >> 64);
    if (high != 0) return 128 - __builtin_clzll(high);
    const uint64_t low = static_cast<uint64_t>(v);
    return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

// The extended real nearest to (top + sticky) * 2^scale, where top holds the
// leading 128 bits of a value (the highest bit set) and `sticky` says whether
// the value has non-zero bits below them. Ties go to the even significand.
// Values below half the least subnormal become zero; values that round
// above the largest finite one raise the overflow error.
Extended RoundToExtended(bool negative, U128 top, bool sticky, int64_t scale);

} // namespace detail

} // namespace pivek
