// The eighteen significant decimal digits of an extended value, correctly
// rounded (to nearest, ties to even): the raw material of every displayed
// number.
#pragma once

#include <cstdint>

#include "extendedtype.h"

namespace pivek {

struct DecimalDigits {
    // false for zero and for subnormal values, which are shown as zero
    bool nonZero = false;
    bool negative = false;
    // |x| ~ 0.d1 d2 ... d18 * 10^exponent with d1 != 0 (when nonZero)
    int32_t exponent = 0;
    // d1 d2 ... d18 as a whole number: 10^17 <= significand < 10^18 (when nonZero)
    uint64_t significand = 0;

    // The eighteen digits as ASCII '0'..'9'.
    void Write(char out[18]) const;
};

DecimalDigits EighteenDigits(Extended x);

namespace detail {
// The same digits, always through big-integer arithmetic: the reference the
// 128/192-bit shortcuts of EighteenDigits are checked against.
DecimalDigits EighteenDigitsExact(Extended x);
} // namespace detail

} // namespace pivek
