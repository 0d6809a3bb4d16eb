// The transcendental steps of the math functions, each rounded once to the
// nearest extended real (ties to even), from integer arithmetic and the
// basic operations alone, so that every processor gives the same bits.
//
// Each has a slow path that computes with hundreds of bits and rounds from
// there, widening until the rounding is certain; the tangent, needed on every
// recalculation, also has a fast path with a proven error bound that decides
// nearly every argument on its own.
#pragma once

#include "extended.h"

namespace pivek {

namespace detail {

// ln 2 and log2 e, the extended reals nearest to them.
inline constexpr Extended kLn2 = 0.693147180559945309417232121458176568_x;
inline constexpr Extended kLog2E = 1.44269504088896340735992468100189214_x;

// ln a for a > 0: kLn2 times the exact log2 a, rounded once.
Extended LnRounded(Extended a);
// 2^f - 1 for finite f with |f| <= 1/2, rounded once.
Extended TwoPowerMinusOneRounded(Extended f);
// tan x for |x| < 2^63, the exact tangent of x rounded once.
Extended TanRounded(Extended x);

// The fast tangent alone, for 2^-32 <= |x| < 2^63: false when it cannot
// decide the rounding (the slow path then does).
bool TanFast(Extended x, Extended& result);
// The slow paths alone.
Extended LnSlow(Extended a);
Extended TwoPowerMinusOneSlow(Extended f);
Extended TanSlow(Extended x);

} // namespace detail

} // namespace pivek
