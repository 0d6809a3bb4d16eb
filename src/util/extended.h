// The number type of the whole program and its checked arithmetic.
//
// Every quantity is an 80-bit x87 extended real. Each + - * / is rounded once,
// to nearest with ties to even (the x87 default on x86-64). An overflow, an
// invalid operation or a division by zero never yields an infinity or a NaN:
// the checked operations below throw FloatError at the failing operation, so
// nothing after it runs. Underflow and inexact results pass silently.
#pragma once

#include <cmath>
#include <limits>

#include "floaterror.h"

namespace pivek {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the x87 80-bit format with a 64-bit significand");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended must have the 15-bit exponent of the x87 format");

// Turns a freshly rounded result of finite operands into itself or the error
// it stands for.
inline Extended CheckedResult(Extended r)
{
    if (std::isinf(r)) throw FloatError(FloatErrorKind::Overflow);
    if (std::isnan(r)) throw FloatError(FloatErrorKind::InvalidOperation);
    return r;
}

inline Extended Add(Extended a, Extended b)
{
    return CheckedResult(a + b);
}
inline Extended Sub(Extended a, Extended b)
{
    return CheckedResult(a - b);
}
inline Extended Mul(Extended a, Extended b)
{
    return CheckedResult(a * b);
}

inline Extended Div(Extended a, Extended b)
{
    if (b == 0) {
        throw FloatError(a == 0 ? FloatErrorKind::InvalidOperation
                                : FloatErrorKind::DivisionByZero);
    }
    return CheckedResult(a / b);
}

} // namespace pivek
