// The eighteen significant decimal digits of an extended value, correctly
// rounded (to nearest, ties to even): the raw material of every displayed
// number.
#pragma once

#include <cstdint>

#include "extended.h"

struct DecimalDigits {
    // false for zero and for subnormal values, which are shown as zero
    bool nonZero = false;
    bool negative = false;
    // |x| ~ 0.d1 d2 ... d18 * 10^exponent with d1 != 0 (when nonZero)
    int32_t exponent = 0;
    char digits[18] = {}; // ASCII '0'..'9'
};

DecimalDigits EighteenDigits(Extended x);

// The same digits from the C library's exact conversion; the reference that
// the fast path of EighteenDigits is checked against.
DecimalDigits EighteenDigitsByLibrary(Extended x);
