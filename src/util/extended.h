// The number type of the whole program and its checked arithmetic.
//
// Every quantity is an 80-bit extended real: sign, 15-bit exponent, 64-bit
// significand with explicit integer bit. Each + - * / is rounded once, to
// nearest with ties to even, onto the subnormal grid where the result is
// that small (no flush to zero). An overflow, an invalid operation or a
// division by zero never yields an infinity or a NaN: the checked operations
// below throw FloatError at the failing operation, so nothing after it runs.
// Underflow and inexact results pass silently.
//
// The type itself, its two implementations and its literals (9.81_x) are in
// detail/extendedtype.h, the error FloatError in detail/floaterror.h; both
// come with this header.
#pragma once

#include <cfloat>
#include <cstdint>
#include <limits>

#include "detail/extendedtype.h"
#include "detail/floaterror.h"

namespace pivek {

namespace detail {

// The checked operations for either implementation (the differential test
// runs both in one program).

// Turns a freshly rounded result of finite operands into itself or the error
// it stands for.
template <typename X> inline X CheckedResultOf(X r)
{
    if (r.IsInfinite()) throw FloatError(FloatErrorKind::Overflow);
    if (r.IsNaN()) throw FloatError(FloatErrorKind::InvalidOperation);
    return r;
}

template <typename X> inline X CheckedQuotient(X a, X b)
{
    if (b == 0) {
        throw FloatError(a == 0 ? FloatErrorKind::InvalidOperation
                                : FloatErrorKind::DivisionByZero);
    }
    return CheckedResultOf(a / b);
}

} // namespace detail

inline Extended CheckedResult(Extended r)
{
    return detail::CheckedResultOf(r);
}

inline Extended Add(Extended a, Extended b)
{
    return detail::CheckedResultOf(a + b);
}
inline Extended Sub(Extended a, Extended b)
{
    return detail::CheckedResultOf(a - b);
}
inline Extended Mul(Extended a, Extended b)
{
    return detail::CheckedResultOf(a * b);
}
inline Extended Div(Extended a, Extended b)
{
    return detail::CheckedQuotient(a, b);
}

inline bool IsInfinite(Extended x)
{
    return x.IsInfinite();
}
inline bool IsNaN(Extended x)
{
    return x.IsNaN();
}
inline bool IsFinite(Extended x)
{
    return !x.IsInfinite() && !x.IsNaN();
}
inline bool SignBit(Extended x)
{
    return x.SignBit();
}
// |x|, the sign bit cleared.
inline Extended AbsoluteValue(Extended x)
{
    return x.SignBit() ? -x : x;
}

// x * 2^n, rounded once where the result is subnormal; the overflow error
// above the range. x finite.
inline Extended ScaleByTwoPower(Extended x, int64_t n)
{
    const detail::ExtendedBits b = x.Bits();
    const int biased = b.signExponent & detail::kBiasedMask;
    if (b.significand == 0) return x;
    const int64_t exponent =
        biased == 0 ? detail::kMinNormalExponent : biased - detail::kExponentBias;
    const detail::RoundedBits r =
        detail::RoundBits((b.signExponent & detail::kSignBit) != 0,
                          static_cast<detail::U128>(b.significand), false, exponent - 63 + n);
    if (r.overflow) throw FloatError(FloatErrorKind::Overflow);
    return Extended::FromBits(r.bits);
}

// The neighbour of a finite x in the direction of `toward` (x itself when
// they are equal).
inline Extended NextAfter(Extended x, Extended toward)
{
    if (x == toward) return x;
    detail::ExtendedBits b = x.Bits();
    if (x == 0) return Extended::FromBits(toward < 0 ? detail::kSignBit : 0, 1);
    // Away from zero when toward lies beyond x on its side, else towards it.
    const bool away = (toward > x) != x.SignBit();
    const uint16_t sign = b.signExponent & detail::kSignBit;
    int biased = b.signExponent & detail::kBiasedMask;
    if (away) {
        if (++b.significand == 0) { // into the next binade
            b.significand = detail::kIntegerBit;
            ++biased;
        } else if (biased == 0 && b.significand == detail::kIntegerBit) {
            biased = 1; // the largest subnormal steps up to the least normal value
        }
    } else {
        if (biased > 1 && b.significand == detail::kIntegerBit) {
            b.significand = ~0ull; // down into the binade below
            --biased;
        } else if (biased == 1 && b.significand == detail::kIntegerBit) {
            b.significand = detail::kIntegerBit - 1;
            biased = 0;
        } else {
            --b.significand;
        }
    }
    return Extended::FromBits(static_cast<uint16_t>(sign | biased), b.significand);
}

} // namespace pivek
