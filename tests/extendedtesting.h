// What the tests need around Extended: values the optimiser cannot see,
// the infinity to step towards, readable values in failure messages, an
// approximate double for tolerances, and on x86-64 the conversion from and
// to the compiler's 80-bit `long double` for references that speak it.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string_view>

#include "detail/decimaldigits.h"
#include "extended.h"

namespace pivek {

inline constexpr Extended kInfinity = std::numeric_limits<Extended>::infinity();

// x through memory the optimiser cannot see, so nothing is folded at compile
// time with a differently rounded result.
inline Extended Opaque(Extended x)
{
    const detail::ExtendedBits b = x.Bits();
    volatile uint64_t significand = b.significand;
    volatile uint16_t signExponent = b.signExponent;
    return Extended::FromBits(signExponent, significand);
}

// x as a double, rounded: for comparisons within a stated tolerance.
inline double ApproxDouble(Extended x)
{
    const detail::ExtendedBits b = x.Bits();
    const int biased = b.signExponent & detail::kBiasedMask;
    const double sign = (b.signExponent & detail::kSignBit) ? -1.0 : 1.0;
    if (biased == detail::kBiasedMask) return sign * HUGE_VAL;
    const int exponent = biased == 0 ? detail::kMinNormalExponent : biased - detail::kExponentBias;
    return sign * std::ldexp(static_cast<double>(b.significand), exponent - 63);
}

// Whether x is a non-zero value below the least normal one.
inline bool IsSubnormal(Extended x)
{
    const detail::ExtendedBits b = x.Bits();
    return (b.signExponent & detail::kBiasedMask) == 0 && b.significand != 0;
}

// Eighteen digits and the bits, e.g. 0.981000000000000000e1 [4002 9cf5c28f5c28f5c3].
inline std::ostream& operator<<(std::ostream& out, Extended x)
{
    const detail::ExtendedBits b = x.Bits();
    char bits[40];
    std::snprintf(bits, sizeof bits, "[%04x %016llx]", b.signExponent,
                  static_cast<unsigned long long>(b.significand));
    if (IsFinite(x)) {
        const DecimalDigits d = EighteenDigits(x);
        char digits[18];
        d.Write(digits);
        if (d.nonZero) {
            out << (d.negative ? "-0." : "0.") << std::string_view(digits, 18) << 'e' << d.exponent
                << ' ';
        } else if (b.significand == 0) {
            out << (SignBit(x) ? "-0 " : "0 ");
        } else {
            out << "subnormal ";
        }
    }
    return out << bits;
}

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
// The compiler's long double holds the same 80 bits.
#define PIVEK_HOST_LONG_DOUBLE_IS_EXTENDED 1

inline long double ToHostLongDouble(Extended x)
{
    const detail::ExtendedBits b = x.Bits();
    long double v = 0;
    unsigned char* bytes = reinterpret_cast<unsigned char*>(&v);
    __builtin_memcpy(bytes, &b.significand, 8);
    __builtin_memcpy(bytes + 8, &b.signExponent, 2);
    return v;
}

inline Extended FromHostLongDouble(long double v)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&v);
    uint64_t significand;
    uint16_t signExponent;
    __builtin_memcpy(&significand, bytes, 8);
    __builtin_memcpy(&signExponent, bytes + 8, 2);
    return Extended::FromBits(signExponent, significand);
}
#endif

} // namespace pivek
