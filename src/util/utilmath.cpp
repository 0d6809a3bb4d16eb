#include "utilmath.h"

#include "detail/extendedbits.h"
#include "detail/roundedfunctions.h"
#include "exponentdecision.h"
#include "powersoften.h"

namespace pivek {

using detail::Decompose;

namespace {

// The extended value nearest to pi.
constexpr Extended kPi = 3.14159265358979323846264338327950288_x;

// 2^63: the tangent has no result from here on.
constexpr Extended kTanLimit = 9223372036854775808.0_x;

Extended Abs(Extended x)
{
    return x < 0 ? -x : x;
}

// ln 10, formed as every natural logarithm is. It is the same value in
// every call, so it is formed once.
Extended LnTen()
{
    static const Extended value = detail::LnRounded(10.0_x);
    return value;
}

} // namespace

Extended DegToRadian(Extended x)
{
    const Extended p = Mul(x, kPi);
    return Div(p, 180.0_x);
}

Extended TanOf(Extended x)
{
    if (!(Abs(x) < kTanLimit)) throw FloatError(FloatErrorKind::InvalidOperation);
    return detail::TanRounded(x);
}

Extended Log10Safe(Extended x)
{
    if (!(x > 0)) return 0.0_x;
    const Extended a = detail::LnRounded(x);
    const Extended b = LnTen();
    return Div(a, b);
}

Extended TenPower(Extended x)
{
    const Extended l = LnTen();
    const Extended y = Mul(x, l);
    const Extended t = Mul(y, detail::kLog2E);
    // Far outside the range the remainder is 0 and the power of two decides.
    if (t > 20000) throw FloatError(FloatErrorKind::Overflow);
    if (t < -20000) return 0.0_x;
    const Extended n = NearestWhole(t);
    const Extended f = t - n; // exact, |f| <= 1/2
    const Extended g = detail::TwoPowerMinusOneRounded(f);
    const Extended h = Add(g, 1.0_x);
    return ScaleByTwoPower(h, static_cast<int64_t>(n));
}

Extended FloorOf(Extended x)
{
    const Extended r = NearestWhole(x);
    return r > x ? r - 1 : r;
}

int32_t ClampInt(int32_t lo, int32_t hi, int32_t value)
{
    const int32_t v = value < lo ? lo : value;
    return v > hi ? hi : v;
}

namespace detail {

Extended ComputeTenPowerOfWhole(int32_t k)
{
    return TenPower(static_cast<Extended>(k));
}

NearPowerBounds::NearPowerBounds()
{
    for (int k = -kNear; k <= kNear + 1; ++k) {
        const Extended p = NearestTenPower(k);
        entry[k + kNear] = {p, p + p * kClearMargin, p - p * kClearMargin};
    }
}

int32_t DecimalExponentByLogarithm(Extended a)
{
    return static_cast<int32_t>(FloorOf(Log10Safe(a)));
}

bool ClearDecimalExponent(Extended a, int32_t& exponent)
{
    const ExtendedParts p = Decompose(a);
    if (!(p.significand >> 63)) return false; // zero or subnormal
    // 2^e <= a < 2^(e+1), so floor(log10 a) is floor(e log10 2) or one more;
    // the comparisons with the nearest powers of ten below settle it (they
    // may move k either way, the powers being rounded).
    const int64_t e = p.exponent;
    int32_t k = DecimalExponentOfTwoPower(e);
    if (k < kLeastNearestTenPower || k + 1 > kGreatestNearestTenPower) return false;
    while (k > kLeastNearestTenPower && a < NearestTenPower(k)) --k;
    while (k + 1 < kGreatestNearestTenPower && a >= NearestTenPower(k + 1)) ++k;
    if (k + 1 > kGreatestNearestTenPower || a < NearestTenPower(k)) return false;
    const Extended below = NearestTenPower(k);
    const Extended above = NearestTenPower(k + 1);
    if (a == below && k >= 0 && k <= kMaxExactTenPower) {
        exponent = k;
        return true;
    }
    if (a - below <= below * kClearMargin || above - a <= above * kClearMargin) return false;
    exponent = k;
    return true;
}

} // namespace detail

int32_t DecimalExponent(Extended x)
{
    if (x == 0) return 0;
    const Extended a = Abs(x);
    int32_t exponent;
    if (detail::NearDecimalExponent(a, exponent)) return exponent;
    if (detail::ClearDecimalExponent(a, exponent)) return exponent;
    return detail::DecimalExponentByLogarithm(a);
}

} // namespace pivek
