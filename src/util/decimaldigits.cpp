#include "decimaldigits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

DecimalDigits EighteenDigitsByLibrary(Extended x)
{
    DecimalDigits d;
    const int cls = std::fpclassify(x);
    if (cls == FP_ZERO || cls == FP_SUBNORMAL) return d;
    d.nonZero = true;
    d.negative = std::signbit(x);
    // "d.ddddddddddddddddde+N": one digit, the point, seventeen digits, the exponent
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(x));
    d.digits[0] = buf[0];
    for (int i = 1; i < 18; ++i) d.digits[i] = buf[i + 1];
    d.exponent = static_cast<int32_t>(std::strtol(buf + 20, nullptr, 10)) + 1;
    return d;
}

DecimalDigits EighteenDigits(Extended x)
{
    return EighteenDigitsByLibrary(x);
}
