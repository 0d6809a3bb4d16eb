#include "utilmath.h"

#include <cmath>

namespace {

// The extended values nearest to pi and to log2 e.
constexpr Extended kPi = 3.14159265358979323846264338327950288L;
constexpr Extended kLog2E = 1.44269504088896340735992468100189216L;

// 2^63: the tangent has no result from here on.
constexpr Extended kTanLimit = 9223372036854775808.0L;

// ln a as (ln 2) * log2 a, formed inside the x87 unit with its internal
// precision and rounded once (fldln2, fyl2x). Inline assembly keeps the
// compiler from folding it with a differently rounded value.
Extended Ln(Extended a)
{
    Extended r;
    __asm__("fldln2\n\t"
            "fxch %%st(1)\n\t"
            "fyl2x"
            : "=t"(r)
            : "0"(a)
            : "st(1)");
    return r;
}

// 2^f - 1 for |f| <= 1, in extended precision (f2xm1).
Extended TwoPowerMinusOne(Extended f)
{
    Extended r;
    __asm__("f2xm1" : "=t"(r) : "0"(f));
    return r;
}

// h * 2^n, exact apart from overflow and underflow (fscale); n is whole.
Extended ScaleByTwoPower(Extended h, Extended n)
{
    Extended r;
    __asm__("fscale" : "=t"(r) : "0"(h), "u"(n));
    return r;
}

} // namespace

Extended DegToRadian(Extended x)
{
    const Extended p = Mul(x, kPi);
    return Div(p, 180.0L);
}

Extended TanOf(Extended x)
{
    if (!(std::fabs(x) < kTanLimit)) {
        throw FloatError(FloatErrorKind::InvalidOperation);
    }
    return CheckedResult(tanl(x));
}

Extended Log10Safe(Extended x)
{
    if (!(x > 0)) return 0.0L;
    const Extended a = Ln(x);
    const Extended b = Ln(10.0L);
    return Div(a, b);
}

Extended TenPower(Extended x)
{
    const Extended l = Ln(10.0L);
    const Extended y = Mul(x, l);
    const Extended t = Mul(y, kLog2E);
    const Extended n = std::nearbyint(t); // ties to even in the default mode
    const Extended f = t - n;             // exact, |f| <= 1/2
    const Extended g = TwoPowerMinusOne(f);
    const Extended h = g + 1.0L;
    return CheckedResult(ScaleByTwoPower(h, n));
}

Extended FloorOf(Extended x)
{
    return std::floor(x);
}

int32_t DecimalExponent(Extended x)
{
    if (x == 0) return 0;
    return static_cast<int32_t>(FloorOf(Log10Safe(std::fabs(x))));
}

int32_t ClampInt(int32_t lo, int32_t hi, int32_t value)
{
    const int32_t v = value < lo ? lo : value;
    return v > hi ? hi : v;
}
