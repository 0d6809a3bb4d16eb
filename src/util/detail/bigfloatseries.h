// The series behind the slow path of the correctly rounded functions, in
// many-limb floating point (bigfloat.h): the constants ln 2, pi and 2/pi,
// and ln a, 2^f - 1 and tan x, each worked out to a given number of limbs
// with an error bound that says how many of their bits are certain.
#pragma once

#include "bigfloat.h"
#include "extendedtype.h"

namespace pivek {

namespace detail {

// The precisions the slow paths try, in limbs: the first, then twice as many
// each time the rounding is undecided, up to the widest (3, 6, 12, 24, 48).
inline constexpr int kFirstSlowPathLimbs = 3;
inline constexpr int kMostSlowPathLimbs = 48;
static_assert(kMostSlowPathLimbs < kBigFloatInlineLimbs,
              "the widest precision fits inside a BigFloat");

// The relative error of the functions below, in bits lost from the precision
// of their limbs: their results are within 2^-(64 n - kLostBits) of the exact
// value, relative, for n limbs.
//
// The roundings a result depends on, counted with every rounding operation
// instrumented (+ - * / and the truncation; the most over a few hundred
// arguments each, the constants included as computed for that precision):
//
//   limbs                    3      6     12     24     48
//   ln       (and ln 2)    301    595   1182   2361   4720
//   2^f - 1  (and ln 2)    289    553   1057   2047   3979
//   tan (and pi, 2/pi)     630   1041   1840   3418   6520
//
// They grow with the series' lengths, about twice per doubling. Each is off
// by less than 2^-(64 n - 1); no step magnifies what went before by more than
// 2 (the logarithm sums terms of one sign and adds the exponent to a part
// below 1/2 in magnitude; 2^f - 1 alternates for negative f, sum of
// magnitudes at most e^(ln2/2) = 1.42 times the sum; the tangent's sine and
// cosine series at most cosh(pi/4)/cos(pi/4) = 1.87 times theirs, and its
// reduction keeps 40 bits beyond the cancellation of x 2/pi - k). Errors of
// a reused value (z^2, r^2, the constants) enter terms that shrink at least
// tenfold each, so counting each rounding once covers them to first order.
// That bounds the error by 2 * 6520 * 2^-(64 n - 1) < 2^-(64 n - 15) at
// every precision up to 48 limbs; measured against twice the limbs, the
// results lose 4 to 9 bits (one more per doubling). 24 keeps nine bits to
// spare over the bound.
inline constexpr int kLostBits = 24;

BigFloat Ln2Big(int limbs);       // ln 2
BigFloat PiBig(int limbs);        // pi
BigFloat TwoOverPiBig(int limbs); // 2 / pi

// ln a for a > 0, as log2 a exactly enough times ln2: the extended constant
// ln 2 times log2 a, before its rounding.
BigFloat LnTimesBig(Extended ln2Constant, Extended a, int limbs);
// 2^f - 1.
BigFloat TwoPowerMinusOneBig(Extended f, int limbs);
// tan x for |x| < 2^63, reduced exactly enough modulo pi/2.
BigFloat TanBig(Extended x, int limbs);

} // namespace detail

} // namespace pivek
