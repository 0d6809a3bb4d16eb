// The transcendental steps of the math functions, each rounded once to the
// nearest extended real (ties to even), from integer arithmetic and the
// basic operations alone, so that every processor gives the same bits.
//
// Each has a slow path that computes with hundreds of bits and rounds from
// there, doubling the precision until the rounding is certain; the tangent,
// needed on every recalculation, also has a fast path with a proven error
// bound that decides nearly every argument on its own.
//
// Why the slow path ends: none of the exact results is an extended real or a
// half-way point between two (the extended ln 2 times log2 a, with log2 a
// transcendental for a not a power of two, which is taken apart; 2^f - 1,
// irrational for 0 < |f| <= 1/2; tan x, transcendental for x != 0 by
// Lindemann), so some precision always decides. How close to a half-way
// point a result can come is not known as a proven bound for 64-bit
// significands. Taking the bits
// past the rounding bit as random, the closest among the at most 2^79
// arguments of a function would lie around 2^-80 units in the last place
// from one; the first precision, 3 limbs with 168 bits certain, decides
// results down to about 2^-104 units. The hardest arguments found lie
// 2^-65 units away (tests/util/data/hard_arguments.txt). The doubling stops
// at kMostSlowPathLimbs (48 limbs, 3048 bits certain): an argument
// undecided there raises RoundingUndecided instead of returning a rounding
// that may be wrong.
#pragma once

#include <stdexcept>

#include "bigfloatseries.h"
#include "extendedtype.h"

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
// The precisions a slow path tries, in limbs: `first`, then doubling while
// the rounding is undecided, up to `most`. Tests narrow them to reach the
// undecided end.
struct SlowPathLimbs {
    int first = kFirstSlowPathLimbs;
    int most = kMostSlowPathLimbs;
};

// Raised by a slow path that has not decided the rounding at its widest
// precision. Not a floating-point error of the calculation: a limit of this
// implementation, reported with the function and the argument's bits.
class RoundingUndecided : public std::runtime_error {
  public:
    RoundingUndecided(const char* function, Extended argument, int limbs);
};

// The slow paths alone.
Extended LnSlow(Extended a, SlowPathLimbs limbs = {});
Extended TwoPowerMinusOneSlow(Extended f, SlowPathLimbs limbs = {});
Extended TanSlow(Extended x, SlowPathLimbs limbs = {});

} // namespace detail

} // namespace pivek
