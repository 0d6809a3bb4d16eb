// Mathematical functions on extended reals: the angle conversion and tangent
// behind the friction coefficient, and the logarithms and powers of ten behind
// the digit layout of displayed numbers.
//
// Wherever a step is transcendental (a natural logarithm, 2^f - 1, the
// tangent) it is rounded once to the nearest extended real, so the results
// are the same on every processor and system.
#pragma once

#include <cstdint>

#include "extended.h"
#include "powersoften.h"

namespace pivek {

// Degrees to radians: (x * pi) / 180, the product first.
Extended DegToRadian(Extended x);

// tan x for |x| < 2^63; larger arguments raise the invalid-operation error.
Extended TanOf(Extended x);

// log10 x for x > 0 as ln(x) / ln(10); +0 for x <= 0. Each natural
// logarithm is (ln 2) * log2, rounded once.
Extended Log10Safe(Extended x);

// 10^x as 2^t with t = (x * ln 10) * log2 e split into a whole number and a
// remainder. Raises the overflow error when the result exceeds the range.
Extended TenPower(Extended x);

// TenPower(k) for a whole k; raises the overflow error where TenPower does.
// The digit layout rounds with these values and its results rest on them.
// It asks for k from 1 up to a little beyond the range; those that overflow
// raise the error afresh each time.
namespace detail {
Extended ComputeTenPowerOfWhole(int32_t k);
inline KeptPowers<-64, 4932> keptTenPowersOfWhole;
} // namespace detail
inline Extended TenPowerOfWhole(int32_t k)
{
    if (k < -64 || k > 4932) return detail::ComputeTenPowerOfWhole(k);
    return detail::keptTenPowersOfWhole.Get(k, detail::ComputeTenPowerOfWhole);
}

// The whole number nearest to t, ties to even; t itself from 2^63 on in
// magnitude (and for infinities and NaNs). Adding and taking away 2^63 leaves
// the rounding to the adder. A negative t that rounds to zero gives -0.
inline Extended NearestWhole(Extended t)
{
    constexpr Extended kShift = 9223372036854775808.0_x;
    const Extended a = t < 0 ? -t : t;
    if (!(a < kShift)) return t;
    const Extended sum = a + kShift; // rounded to a whole number here
    const Extended r = sum - kShift;
    return t < 0 ? -r : r;
}

// The largest whole number not greater than x.
Extended FloorOf(Extended x);

// The decimal exponent of the leading digit of |x|: FloorOf(Log10Safe(|x|));
// 0 for x = 0.
int32_t DecimalExponent(Extended x);

// value limited to lo..hi; hi wins when lo > hi.
int32_t ClampInt(int32_t lo, int32_t hi, int32_t value);

} // namespace pivek
