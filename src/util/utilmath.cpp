#include "utilmath.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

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

// ln 10, formed as every natural logarithm is. Forming it once per process
// gives the very value each call would form afresh.
Extended LnTen()
{
    static const Extended value = Ln(10.0L);
    return value;
}

// 10^x by the steps of TenPower, without a shortcut of any kind.
Extended ComputeTenPower(Extended x)
{
    const Extended l = LnTen();
    const Extended y = Mul(x, l);
    const Extended t = Mul(y, kLog2E);
    const Extended n = std::rint(t); // to nearest, ties to even (the default mode)
    const Extended f = t - n;             // exact, |f| <= 1/2
    const Extended g = TwoPowerMinusOne(f);
    const Extended h = g + 1.0L;
    return CheckedResult(ScaleByTwoPower(h, n));
}

// The whole powers that the digit layout asks for, each computed once by the
// same steps: the table holds exactly what a fresh computation would give.
constexpr int kTabledPowers = 64;

struct TenPowerTable {
    Extended value[2 * kTabledPowers + 1];
    TenPowerTable()
    {
        for (int k = -kTabledPowers; k <= kTabledPowers; ++k)
            value[k + kTabledPowers] = ComputeTenPower(static_cast<Extended>(k));
    }
};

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
    const Extended b = LnTen();
    return Div(a, b);
}

Extended TenPower(Extended x)
{
    return ComputeTenPower(x);
}

Extended TenPowerOfWhole(int32_t k)
{
    static const TenPowerTable table;
    if (k >= -kTabledPowers && k <= kTabledPowers) return table.value[k + kTabledPowers];
    return ComputeTenPower(static_cast<Extended>(k));
}

Extended FloorOf(Extended x)
{
    return std::floor(x);
}

const NearestPowers& NearestPowers::Table()
{
    static const NearestPowers table;
    return table;
}

NearestPowers::NearestPowers()
{
    char text[16];
    for (int k = -kNearPowers; k <= kNearPowers; ++k) {
        std::snprintf(text, sizeof text, "1e%d", k);
        value[k + kNearPowers] = std::strtold(text, nullptr);
    }
}

int32_t DecimalExponentByLogarithm(Extended a)
{
    return static_cast<int32_t>(FloorOf(Log10Safe(a)));
}

int32_t ClampInt(int32_t lo, int32_t hi, int32_t value)
{
    const int32_t v = value < lo ? lo : value;
    return v > hi ? hi : v;
}
