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
// Two implementations give the same bits, chosen at compile time: the x87
// unit where the compiler's `long double` is that format (x86-64 g++, clang,
// MinGW-w64), integer arithmetic everywhere else or when the build asks for
// it (PIVEK_SOFT_EXTENDED). Constants are written as literals with the
// suffix _x (9.81_x), read into the nearest extended real at compile time by
// the program's own reader, never by the compiler's `long double` parsing.
#pragma once

#include <cfloat>
#include <cstdint>
#include <limits>

#include "detail/extendedliteral.h"
#include "detail/softextended.h"
#include "floaterror.h"

#if !defined(PIVEK_SOFT_EXTENDED) && (defined(__x86_64__) || defined(__i386__)) &&                 \
    LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define PIVEK_HARDWARE_EXTENDED 1
#include "detail/hardextended.h"
#else
#define PIVEK_HARDWARE_EXTENDED 0
#endif

namespace pivek {

#if PIVEK_HARDWARE_EXTENDED
using Extended = HardExtended;
#else
using Extended = SoftExtended;
#endif

// The nearest extended real to a numeric constant: 9.81_x, 1e-5_x, 0x1p-63_x.
consteval Extended operator""_x(const char* text)
{
    return Extended::FromBits(detail::literal::Read(text));
}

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
