// The decimal exponent of a power of two in integer arithmetic, the first
// estimate of the decimal exponent of a value from its binary exponent.
#pragma once

#include <cstdint>

namespace pivek::detail {

// log10 2 * 2^32 = 1292913986.4918..., rounded down.
inline constexpr int64_t kLog10TwoScaled = 1292913986;

// floor(e log10 2), the decimal exponent of 2^e, for a binary exponent e
// (the shift rounds towards minus infinity for negative e too). Exact for
// -70776 <= e <= 70776 (the first exponents it misses are +-70777), which
// covers every binary exponent of an extended real, -16445 .. 16383: for
// 2^e <= |x| < 2^(e + 1), floor(log10 |x|) is this or one more.
constexpr int32_t DecimalExponentOfTwoPower(int64_t e)
{
    return static_cast<int32_t>((e * kLog10TwoScaled) >> 32);
}

} // namespace pivek::detail
