// The 80-bit extended format as bits, and the one rounding step of the whole
// program: an exactly known binary value (the leading 128 bits and whether
// anything non-zero lies below them) rounded to nearest with ties to even
// onto the extended grid, the subnormal part of it included.
//
// Both implementations of Extended share it: the software arithmetic rounds
// every + - * / here, the hardware build rounds the correctly rounded
// functions and the decimal conversions here, and the compile-time reader of
// numeric constants rounds its exact quotients here.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>

namespace pivek {

namespace detail {

using U128 = unsigned __int128;

// x87 extended layout: a 64-bit significand with explicit integer bit, then
// sign and a 15-bit biased exponent.
inline constexpr int kExponentBias = 16383;
inline constexpr int kMinNormalExponent = -16382; // 2^-16382 is the least normal value
inline constexpr int kMaxExponent = 16383;        // the largest value is below 2^16384
inline constexpr uint16_t kSignBit = 0x8000;
inline constexpr uint16_t kBiasedMask = 0x7FFF; // all ones: infinities and NaNs
inline constexpr uint64_t kIntegerBit = 1ull << 63;

struct ExtendedBits {
    uint64_t significand = 0;
    uint16_t signExponent = 0;

    constexpr bool operator==(const ExtendedBits&) const = default;
};

constexpr int BitLength(U128 v)
{
    const uint64_t high = static_cast<uint64_t>(v >> 64);
    if (high != 0) return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<uint64_t>(v));
}

// The bits of a value from its sign, a significand with its top bit set (or
// a smaller one at the least exponent, a subnormal) and an exponent in range;
// |x| = significand * 2^(exponent - 63).
constexpr ExtendedBits ComposeBits(bool negative, int32_t exponent, uint64_t significand)
{
    int biased = exponent + kExponentBias;
    if (exponent == kMinNormalExponent && !(significand >> 63)) biased = 0;
    const uint16_t sign = negative ? kSignBit : 0;
    return {significand, static_cast<uint16_t>(sign | (significand == 0 ? 0 : biased))};
}

struct RoundedBits {
    ExtendedBits bits;
    bool overflow = false; // beyond the largest finite value: bits holds the infinity
};

// The extended real nearest to (top + sticky) * 2^scale, where `sticky` says
// whether the value has non-zero bits below those of `top`. Ties go to the
// even significand. Values below half the least subnormal become zero (of
// the given sign); values that round above the largest finite one give the
// infinity of that sign and the overflow flag.
constexpr RoundedBits RoundBits(bool negative, U128 top, bool sticky, int64_t scale)
{
    const uint16_t sign = negative ? kSignBit : 0;
    if (top == 0) return {{0, sign}, false};
    // Normalise so that the leading bit sits at position 127.
    const int shift = 128 - BitLength(top);
    top <<= shift;
    scale -= shift;
    // value = top * 2^scale, leading bit 2^(scale + 127)
    int64_t exponent = scale + 127;
    // Bits kept: 64 for a normal result, fewer on the subnormal grid.
    int64_t kept = 64;
    if (exponent < kMinNormalExponent) kept = 64 - (kMinNormalExponent - exponent);
    if (kept <= 0) {
        // Below the least subnormal 2^-16445: at most half of it. A tie goes
        // to the even neighbour, zero.
        const bool exactlyHalf = kept == 0 && top == (static_cast<U128>(1) << 127) && !sticky;
        const bool aboveHalf = kept == 0 && !exactlyHalf;
        if (aboveHalf) return {ComposeBits(negative, kMinNormalExponent, 1), false};
        return {{0, sign}, false};
    }
    const int dropped = static_cast<int>(128 - kept);
    uint64_t significand = static_cast<uint64_t>(top >> dropped);
    const U128 rest = top & ((static_cast<U128>(1) << dropped) - 1);
    const U128 half = static_cast<U128>(1) << (dropped - 1);
    const bool roundUp = rest > half || (rest == half && (sticky || (significand & 1)));
    if (kept < 64) exponent = kMinNormalExponent;
    if (roundUp) {
        ++significand;
        if (kept == 64 && significand == 0) { // carried out of 64 bits
            significand = kIntegerBit;
            ++exponent;
        }
        // A subnormal that carries into the top bit becomes the least normal
        // value, which ComposeBits recognises by the top bit.
    }
    if (exponent > kMaxExponent) return {{kIntegerBit, static_cast<uint16_t>(sign | 0x7FFF)}, true};
    return {ComposeBits(negative, static_cast<int32_t>(exponent), significand), false};
}

// The limits of the format, for std::numeric_limits of both implementations.
template <typename X> struct ExtendedLimits {
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool is_iec559 = false;
    static constexpr bool is_bounded = true;
    static constexpr int radix = 2;
    static constexpr int digits = 64;
    static constexpr int digits10 = 18;
    static constexpr int max_digits10 = 21;
    static constexpr int min_exponent = -16381;
    static constexpr int max_exponent = 16384;
    static constexpr int min_exponent10 = -4931;
    static constexpr int max_exponent10 = 4932;
    static constexpr std::float_round_style round_style = std::round_to_nearest;

    static constexpr X min() noexcept { return X::FromBits(1, kIntegerBit); }
    static constexpr X max() noexcept { return X::FromBits(0x7FFE, ~0ull); }
    static constexpr X lowest() noexcept { return X::FromBits(0xFFFE, ~0ull); }
    static constexpr X denorm_min() noexcept { return X::FromBits(0, 1); }
    static constexpr X epsilon() noexcept { return X::FromBits(kExponentBias - 63, kIntegerBit); }
    static constexpr X infinity() noexcept { return X::FromBits(0x7FFF, kIntegerBit); }
    static constexpr X quiet_NaN() noexcept { return X::FromBits(0x7FFF, 0xC000000000000000ull); }
};

} // namespace detail

} // namespace pivek
