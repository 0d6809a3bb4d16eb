// The extended real on the x87 unit: a thin wrapper over the compiler's
// 80-bit `long double`, every operation inline and the processor's own. Only
// where the compiler gives that format (x86-64 g++, clang, MinGW-w64).
//
// It is a type of its own rather than `long double` itself so that nothing
// in the program can compute with a raw `long double` or take a constant
// from the compiler's reading of a `long double` literal: the program's
// constants come from the one reader in extendedliteral.h on every build.
#pragma once

#include <bit>
#include <cfloat>
#include <concepts>
#include <cstdint>
#include <cstring>

#include "extendedformat.h"

#if !(defined(__x86_64__) || defined(__i386__)) || LDBL_MANT_DIG != 64 || LDBL_MAX_EXP != 16384
#error "The hardware extended real needs the x87 80-bit long double"
#endif

namespace pivek {

class HardExtended {
  public:
    constexpr HardExtended() = default; // +0

    // Every integer of up to 64 bits is exact.
    template <std::integral I>
    requires(!std::same_as<I, bool>) constexpr HardExtended(I v) : v_(static_cast<long double>(v))
    {
    }
    // No floating-point type converts: its bits would depend on the compiler.
    template <std::floating_point F> HardExtended(F) = delete;

    static constexpr HardExtended FromBits(uint16_t signExponent, uint64_t significand)
    {
        struct Layout {
            uint64_t significand;
            uint16_t signExponent;
            unsigned char padding[sizeof(long double) - 10];
        };
        return Raw(std::bit_cast<long double>(Layout{significand, signExponent, {}}));
    }
    static constexpr HardExtended FromBits(detail::ExtendedBits bits)
    {
        return FromBits(bits.signExponent, bits.significand);
    }
    detail::ExtendedBits Bits() const
    {
        detail::ExtendedBits b;
        std::memcpy(&b.significand, &v_, 8);
        std::memcpy(&b.signExponent, reinterpret_cast<const unsigned char*>(&v_) + 8, 2);
        return b;
    }

    // Towards zero; only for values within the range of I.
    template <std::integral I> constexpr explicit operator I() const { return static_cast<I>(v_); }

    constexpr bool IsNaN() const { return __builtin_isnan(v_); }
    constexpr bool IsInfinite() const { return __builtin_isinf(v_); }
    bool SignBit() const { return __builtin_signbit(v_); }

    constexpr HardExtended operator-() const { return Raw(-v_); }

    friend constexpr HardExtended operator+(HardExtended a, HardExtended b)
    {
        return Raw(a.v_ + b.v_);
    }
    friend constexpr HardExtended operator-(HardExtended a, HardExtended b)
    {
        return Raw(a.v_ - b.v_);
    }
    friend constexpr HardExtended operator*(HardExtended a, HardExtended b)
    {
        return Raw(a.v_ * b.v_);
    }
    friend constexpr HardExtended operator/(HardExtended a, HardExtended b)
    {
        return Raw(a.v_ / b.v_);
    }

    constexpr HardExtended& operator+=(HardExtended b) { return *this = *this + b; }
    constexpr HardExtended& operator-=(HardExtended b) { return *this = *this - b; }
    constexpr HardExtended& operator*=(HardExtended b) { return *this = *this * b; }
    constexpr HardExtended& operator/=(HardExtended b) { return *this = *this / b; }

    friend constexpr bool operator==(HardExtended a, HardExtended b) { return a.v_ == b.v_; }
    friend constexpr bool operator<(HardExtended a, HardExtended b) { return a.v_ < b.v_; }
    friend constexpr bool operator>(HardExtended a, HardExtended b) { return a.v_ > b.v_; }
    friend constexpr bool operator<=(HardExtended a, HardExtended b) { return a.v_ <= b.v_; }
    friend constexpr bool operator>=(HardExtended a, HardExtended b) { return a.v_ >= b.v_; }

    // The value as the compiler's type, for the checks that compare the two
    // implementations and for references that read and write `long double`.
    constexpr long double LongDouble() const { return v_; }
    static constexpr HardExtended FromLongDouble(long double v) { return Raw(v); }

  private:
    static constexpr HardExtended Raw(long double v)
    {
        HardExtended x;
        x.v_ = v;
        return x;
    }

    long double v_ = 0;
};

} // namespace pivek

template <>
struct std::numeric_limits<pivek::HardExtended>
    : pivek::detail::ExtendedLimits<pivek::HardExtended> {
};
