// The extended real in software: the x87 80-bit format (sign, 15-bit
// exponent, 64-bit significand with explicit integer bit) and its + - * /
// from integer arithmetic alone, each rounded once to nearest with ties to
// even, onto the subnormal grid where the result is that small, exactly as
// the x87 unit computes with a 64-bit significand. An overflow gives an
// infinity, an invalid operation a NaN and a division by zero an infinity,
// as on the hardware; the checked operations of extended.h turn them into
// errors. It is the program's number type wherever the compiler has no x87
// `long double`, and the differential test holds it against the hardware.
//
// NaNs carry no payload here: every NaN result is the x87 default NaN. The
// program never looks inside one (an operation that yields a NaN raises the
// invalid-operation error); encodings the x87 unit refuses as operands
// (unnormals, pseudo-NaNs, pseudo-infinities) count as NaNs.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "extendedformat.h"

namespace pivek {

class SoftExtended {
  public:
    constexpr SoftExtended() = default; // +0

    // Every integer of up to 64 bits is exact.
    template <std::integral I>
    requires(!std::same_as<I, bool>) constexpr SoftExtended(I v)
    {
        if constexpr (std::is_signed_v<I>) {
            const bool negative = v < 0;
            const uint64_t magnitude =
                negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
            *this = FromMagnitude(negative, magnitude);
        } else {
            *this = FromMagnitude(false, static_cast<uint64_t>(v));
        }
    }
    // No floating-point type converts: its bits would depend on the compiler.
    template <std::floating_point F> SoftExtended(F) = delete;

    static constexpr SoftExtended FromBits(uint16_t signExponent, uint64_t significand)
    {
        SoftExtended x;
        x.bits_ = {significand, signExponent};
        return x;
    }
    static constexpr SoftExtended FromBits(detail::ExtendedBits bits)
    {
        return FromBits(bits.signExponent, bits.significand);
    }
    constexpr detail::ExtendedBits Bits() const { return bits_; }

    // Towards zero. A value beyond the range of a signed I (or not finite)
    // gives its least value, as the x87 unit's "integer indefinite" does;
    // an unsigned I only for values in its range.
    template <std::integral I> constexpr explicit operator I() const
    {
        const Unpacked u = Unpack();
        constexpr int kBits = std::numeric_limits<I>::digits; // without the sign
        if (u.kind == Kind::Zero || (u.kind == Kind::Finite && u.exponent < 0)) return 0;
        if (u.kind != Kind::Finite || u.exponent >= kBits) {
            // (the least value itself lands here too, and is right)
            if constexpr (std::is_signed_v<I>) return std::numeric_limits<I>::min();
            return 0; // unsigned: only for values in range
        }
        const uint64_t whole = u.significand >> (63 - u.exponent);
        if constexpr (std::is_signed_v<I>) {
            return u.negative ? static_cast<I>(0 - whole) : static_cast<I>(whole);
        } else {
            return static_cast<I>(whole);
        }
    }

    constexpr bool IsNaN() const { return Unpack().kind == Kind::NaN; }
    constexpr bool IsInfinite() const { return Unpack().kind == Kind::Infinite; }
    constexpr bool SignBit() const { return (bits_.signExponent & detail::kSignBit) != 0; }

    constexpr SoftExtended operator-() const
    {
        return FromBits(static_cast<uint16_t>(bits_.signExponent ^ detail::kSignBit),
                        bits_.significand);
    }

    friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b)
    {
        return AddSigned(a, b, false);
    }
    friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b)
    {
        return AddSigned(a, b, true);
    }
    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b);

    constexpr SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    constexpr SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    constexpr SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    constexpr SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // IEEE comparisons: a NaN is unordered (every comparison but != false),
    // -0 equals +0.
    friend constexpr bool operator==(SoftExtended a, SoftExtended b)
    {
        return Order(a, b) == Ordering::Equal;
    }
    friend constexpr bool operator<(SoftExtended a, SoftExtended b)
    {
        return Order(a, b) == Ordering::Less;
    }
    friend constexpr bool operator>(SoftExtended a, SoftExtended b)
    {
        return Order(a, b) == Ordering::Greater;
    }
    friend constexpr bool operator<=(SoftExtended a, SoftExtended b)
    {
        const Ordering o = Order(a, b);
        return o == Ordering::Less || o == Ordering::Equal;
    }
    friend constexpr bool operator>=(SoftExtended a, SoftExtended b)
    {
        const Ordering o = Order(a, b);
        return o == Ordering::Greater || o == Ordering::Equal;
    }

  private:
    enum class Kind { Zero, Finite, Infinite, NaN };
    enum class Ordering { Less, Equal, Greater, Unordered };

    // A value taken apart: for a finite one |x| = significand * 2^(exponent - 63),
    // the subnormals (and zero) with the least exponent and a significand
    // below 2^63.
    struct Unpacked {
        Kind kind;
        bool negative;
        int32_t exponent;
        uint64_t significand;
    };

    constexpr Unpacked Unpack() const
    {
        const bool negative = SignBit();
        const int biased = bits_.signExponent & detail::kBiasedMask;
        const uint64_t m = bits_.significand;
        const bool integerBit = (m & detail::kIntegerBit) != 0;
        if (biased == detail::kBiasedMask) {
            const Kind kind = integerBit && (m << 1) == 0 ? Kind::Infinite : Kind::NaN;
            return {kind, negative, 0, m};
        }
        if (biased == 0) {
            // subnormals, and the pseudo-subnormals with the integer bit set,
            // which the x87 unit reads at the least normal exponent
            return {m == 0 ? Kind::Zero : Kind::Finite, negative, detail::kMinNormalExponent, m};
        }
        if (!integerBit) return {Kind::NaN, negative, 0, m}; // an unnormal
        return {Kind::Finite, negative, biased - detail::kExponentBias, m};
    }

    static constexpr SoftExtended FromRounded(detail::RoundedBits r) { return FromBits(r.bits); }
    static constexpr SoftExtended NaN() { return FromBits(0xFFFF, 0xC000000000000000ull); }
    static constexpr SoftExtended Infinity(bool negative)
    {
        return FromBits(negative ? 0xFFFF : 0x7FFF, detail::kIntegerBit);
    }
    static constexpr SoftExtended Zero(bool negative) { return FromBits(negative ? 0x8000 : 0, 0); }

    static constexpr SoftExtended FromMagnitude(bool negative, uint64_t magnitude)
    {
        if (magnitude == 0) return SoftExtended();
        const int lead = std::countl_zero(magnitude);
        return FromBits(detail::ComposeBits(negative, 63 - lead, magnitude << lead));
    }

    // a + b, or a - b when `subtract`.
    static constexpr SoftExtended AddSigned(SoftExtended a, SoftExtended b, bool subtract)
    {
        Unpacked x = a.Unpack();
        Unpacked y = b.Unpack();
        y.negative = y.negative != subtract;
        if (x.kind == Kind::NaN || y.kind == Kind::NaN) return NaN();
        if (x.kind == Kind::Infinite || y.kind == Kind::Infinite) {
            if (x.kind == Kind::Infinite && y.kind == Kind::Infinite && x.negative != y.negative)
                return NaN();
            return Infinity(x.kind == Kind::Infinite ? x.negative : y.negative);
        }
        if (x.kind == Kind::Zero && y.kind == Kind::Zero)
            return Zero(x.negative && y.negative); // -0 only for -0 + -0
        // |x| >= |y| from here
        if (x.exponent < y.exponent ||
            (x.exponent == y.exponent && x.significand < y.significand)) {
            const Unpacked t = x;
            x = y;
            y = t;
        }
        // Both as integers with the larger significand at bits 62..125: room
        // for the carry above, 62 guard bits below, and whatever of the
        // smaller one falls further down in `sticky`.
        const int64_t scale = static_cast<int64_t>(x.exponent) - 63 - 62;
        const detail::U128 big = static_cast<detail::U128>(x.significand) << 62;
        const int64_t distance = static_cast<int64_t>(x.exponent) - y.exponent;
        const detail::U128 smallWide = static_cast<detail::U128>(y.significand) << 62;
        detail::U128 small = 0;
        bool sticky = false;
        if (distance < 128) {
            small = smallWide >> distance;
            sticky =
                distance > 0 && (smallWide & ((static_cast<detail::U128>(1) << distance) - 1)) != 0;
        } else {
            sticky = y.significand != 0;
        }
        if (x.negative == y.negative)
            return FromRounded(detail::RoundBits(x.negative, big + small, sticky, scale));
        // The smaller magnitude, truncated, lies below its true value by less
        // than one unit of the lowest bit: the difference is one unit less,
        // with the rest in `sticky`. Beyond a shift of one bit nothing is
        // lost, so only then can the difference cancel to zero.
        const detail::U128 difference = big - small - (sticky ? 1 : 0);
        if (difference == 0 && !sticky) return Zero(false);
        return FromRounded(detail::RoundBits(x.negative, difference, sticky, scale));
    }

    static constexpr Ordering Order(SoftExtended a, SoftExtended b)
    {
        const Unpacked x = a.Unpack();
        const Unpacked y = b.Unpack();
        if (x.kind == Kind::NaN || y.kind == Kind::NaN) return Ordering::Unordered;
        if (x.kind == Kind::Zero && y.kind == Kind::Zero) return Ordering::Equal;
        const detail::U128 mx = Magnitude(x), my = Magnitude(y);
        if (x.negative != y.negative) {
            if (x.kind == Kind::Zero) return y.negative ? Ordering::Greater : Ordering::Less;
            return x.negative ? Ordering::Less : Ordering::Greater;
        }
        if (mx == my) return Ordering::Equal;
        return (mx < my) != x.negative ? Ordering::Less : Ordering::Greater;
    }

    // The magnitude as one ordered key: exponent above significand.
    static constexpr detail::U128 Magnitude(const Unpacked& u)
    {
        if (u.kind == Kind::Zero) return 0;
        if (u.kind == Kind::Infinite) return ~static_cast<detail::U128>(0);
        const int biased = (u.significand >> 63) ? u.exponent + detail::kExponentBias : 0;
        return (static_cast<detail::U128>(biased) << 64) | u.significand;
    }

    detail::ExtendedBits bits_{};
};

constexpr SoftExtended operator*(SoftExtended a, SoftExtended b)
{
    using Kind = SoftExtended::Kind;
    const SoftExtended::Unpacked x = a.Unpack();
    const SoftExtended::Unpacked y = b.Unpack();
    const bool negative = x.negative != y.negative;
    if (x.kind == Kind::NaN || y.kind == Kind::NaN) return SoftExtended::NaN();
    if (x.kind == Kind::Infinite || y.kind == Kind::Infinite) {
        if (x.kind == Kind::Zero || y.kind == Kind::Zero) return SoftExtended::NaN();
        return SoftExtended::Infinity(negative);
    }
    if (x.kind == Kind::Zero || y.kind == Kind::Zero) return SoftExtended::Zero(negative);
    // The exact product, 128 bits.
    const detail::U128 product = static_cast<detail::U128>(x.significand) * y.significand;
    const int64_t scale = static_cast<int64_t>(x.exponent) - 63 + y.exponent - 63;
    return SoftExtended::FromRounded(detail::RoundBits(negative, product, false, scale));
}

constexpr SoftExtended operator/(SoftExtended a, SoftExtended b)
{
    using Kind = SoftExtended::Kind;
    SoftExtended::Unpacked x = a.Unpack();
    SoftExtended::Unpacked y = b.Unpack();
    const bool negative = x.negative != y.negative;
    if (x.kind == Kind::NaN || y.kind == Kind::NaN) return SoftExtended::NaN();
    if (x.kind == Kind::Infinite) {
        if (y.kind == Kind::Infinite) return SoftExtended::NaN();
        return SoftExtended::Infinity(negative);
    }
    if (y.kind == Kind::Infinite) return SoftExtended::Zero(negative);
    if (y.kind == Kind::Zero) {
        if (x.kind == Kind::Zero) return SoftExtended::NaN();
        return SoftExtended::Infinity(negative);
    }
    if (x.kind == Kind::Zero) return SoftExtended::Zero(negative);
    // Both significands with their top bit set.
    const int leadX = std::countl_zero(x.significand);
    const int leadY = std::countl_zero(y.significand);
    const uint64_t mx = x.significand << leadX;
    const uint64_t my = y.significand << leadY;
    // mx 2^64 / my lies in (2^63, 2^65); one more quotient bit from the
    // remainder makes at least 65 bits, the rest goes into `sticky`.
    const detail::U128 numerator = static_cast<detail::U128>(mx) << 64;
    const detail::U128 quotient = numerator / my;
    const detail::U128 twiceRest = (numerator - quotient * my) << 1;
    const bool nextBit = twiceRest >= my;
    const bool sticky = (nextBit ? twiceRest - my : twiceRest) != 0;
    const detail::U128 top = (quotient << 1) | (nextBit ? 1 : 0);
    const int64_t scale = (static_cast<int64_t>(x.exponent) - leadX) - (y.exponent - leadY) - 65;
    return SoftExtended::FromRounded(detail::RoundBits(negative, top, sticky, scale));
}

} // namespace pivek

template <>
struct std::numeric_limits<pivek::SoftExtended>
    : pivek::detail::ExtendedLimits<pivek::SoftExtended> {
};
