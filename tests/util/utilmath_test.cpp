#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "floatmode.h"
#include "powersoften.h"
#include "utilmath.h"

using namespace pivek;

namespace {

// Values pass through memory the optimiser cannot see, so nothing is folded
// at compile time with a differently rounded result.
Extended Opaque(Extended x)
{
    volatile Extended v = x;
    return v;
}

constexpr Extended kPi = 3.14159265358979323846264338327950288L;

// One unit in the last place of x's binade.
Extended NextUp(Extended x)
{
    return std::nextafter(x, HUGE_VALL);
}

template <typename F> FloatErrorKind ErrorOf(F f)
{
    try {
        f();
    } catch (const FloatError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no FloatError raised";
    return FloatErrorKind::DivisionByZero;
}

TEST(DegToRadian, MultipliesByPiBeforeDividing)
{
    EXPECT_EQ(DegToRadian(Opaque(0)), 0.0L);
    EXPECT_EQ(DegToRadian(Opaque(180)), kPi);
    EXPECT_EQ(DegToRadian(Opaque(90)), kPi / 2);
    EXPECT_EQ(DegToRadian(Opaque(45)), kPi / 4);
    EXPECT_EQ(DegToRadian(Opaque(-45)), -DegToRadian(Opaque(45)));
    // 0.5 degrees: (0.5 * pi) / 180 with both roundings, not pi/180 * 0.5
    const Extended p = Opaque(0.5L) * kPi;
    EXPECT_EQ(DegToRadian(Opaque(0.5L)), p / 180);
}

TEST(DegToRadian, OverflowsBeyondTheRange)
{
    EXPECT_EQ(ErrorOf([] { DegToRadian(Opaque(4e4931L)); }), FloatErrorKind::Overflow);
    EXPECT_NO_THROW(DegToRadian(Opaque(3.7e4931L)));
}

TEST(TanOf, KnownAngles)
{
    EXPECT_EQ(TanOf(Opaque(0)), 0.0L);
    EXPECT_EQ(TanOf(DegToRadian(Opaque(45))), 1.0L);
    EXPECT_EQ(TanOf(DegToRadian(Opaque(-45))), -1.0L);

    // Just above pi/2: large and negative, the exact tangent of the radian
    // value rounded once: -3.98679762981171070e19 (4 units apart at this size).
    const Extended t90 = TanOf(DegToRadian(Opaque(90)));
    EXPECT_EQ(t90, -39867976298117107068.0L);
    EXPECT_EQ(TanOf(DegToRadian(Opaque(-90))), 39867976298117107068.0L);
    // Far out the argument is reduced exactly: the nearest value, not one
    // unit off (-5.6712818196177080254 would be).
    EXPECT_EQ(TanOf(DegToRadian(Opaque(1e5L))), -5.6712818196177080250L);

    // The pi constant exceeds pi: a tiny positive tangent, not zero.
    const Extended t180 = TanOf(DegToRadian(Opaque(180)));
    EXPECT_GT(t180, 5.01e-20L);
    EXPECT_LT(t180, 5.02e-20L);
}

TEST(TanOf, FailsFromTwoToTheSixtyThree)
{
    EXPECT_NO_THROW(TanOf(Opaque(9.2e18L)));
    EXPECT_NO_THROW(TanOf(Opaque(-9.2e18L)));
    EXPECT_EQ(ErrorOf([] { TanOf(Opaque(9.3e18L)); }), FloatErrorKind::InvalidOperation);
    EXPECT_EQ(ErrorOf([] { TanOf(Opaque(-9.3e18L)); }), FloatErrorKind::InvalidOperation);
    EXPECT_EQ(ErrorOf([] { TanOf(Opaque(9223372036854775808.0L)); }),
              FloatErrorKind::InvalidOperation);
    EXPECT_NO_THROW(TanOf(Opaque(std::nextafter(9223372036854775808.0L, 0.0L))));
    // In degrees the limit lies near 5.2846e20.
    EXPECT_NO_THROW(TanOf(DegToRadian(Opaque(5.28e20L))));
    EXPECT_EQ(ErrorOf([] { TanOf(DegToRadian(Opaque(5.29e20L))); }),
              FloatErrorKind::InvalidOperation);
}

TEST(Log10Safe, NonPositiveGivesZero)
{
    for (Extended x : {0.0L, -0.0L, -5.0L, -1e-4000L}) {
        const Extended r = Log10Safe(Opaque(x));
        EXPECT_EQ(r, 0.0L) << static_cast<double>(x);
        EXPECT_FALSE(std::signbit(r));
    }
}

TEST(Log10Safe, ExactPowersOfTenAreNeverBelowTheirExponent)
{
    // With each logarithm and the quotient rounded to nearest, 10^13, 10^15
    // and 10^26 come out one unit above their exponents, the others on them.
    Extended power = 1;
    for (int k = 0; k <= 27; ++k) {
        const Extended r = Log10Safe(Opaque(power));
        const bool above = k == 13 || k == 15 || k == 26;
        EXPECT_EQ(r, above ? NextUp(static_cast<Extended>(k)) : static_cast<Extended>(k))
            << "10^" << k;
        power *= 10;
    }
    EXPECT_EQ(Log10Safe(Opaque(1)), 0.0L);
    EXPECT_EQ(Log10Safe(Opaque(100)), 2.0L);
    EXPECT_EQ(Log10Safe(Opaque(1000)), 3.0L);
    EXPECT_EQ(Log10Safe(Opaque(0.1L)), -1.0L);
    EXPECT_EQ(Log10Safe(Opaque(0.01L)), -2.0L);
    EXPECT_EQ(Log10Safe(Opaque(0.001L)), -3.0L);
}

TEST(TenPower, WholePowersAreAFewUnitsAway)
{
    EXPECT_EQ(TenPower(Opaque(0)), 1.0L);
    EXPECT_EQ(TenPower(Opaque(1)), 10.0L + std::ldexp(1.0L, -60));
    EXPECT_EQ(TenPower(Opaque(2)), 100.0L + 3 * std::ldexp(1.0L, -57));
    EXPECT_EQ(TenPower(Opaque(3)), 1000.0L + 3 * std::ldexp(1.0L, -54));
    EXPECT_NEAR(static_cast<double>(TenPower(Opaque(-2))), 0.01, 1e-18);
    EXPECT_NEAR(static_cast<double>(TenPower(Opaque(0.5L))), 3.16227766016838, 1e-14);
}

TEST(TenPower, RangeLimits)
{
    EXPECT_GT(TenPower(Opaque(4932)), 9.9e4931L);
    EXPECT_EQ(ErrorOf([] { TenPower(Opaque(4933)); }), FloatErrorKind::Overflow);
    // Below the normal range: subnormal, then zero, silently.
    const Extended sub = TenPower(Opaque(-4940));
    EXPECT_EQ(std::fpclassify(sub), FP_SUBNORMAL);
    EXPECT_EQ(TenPower(Opaque(-4960)), 0.0L);
}

TEST(TenPower, WholePowersFromTheTableEqualFreshOnes)
{
    for (int32_t k = -80; k <= 80; ++k)
        EXPECT_EQ(TenPowerOfWhole(k), TenPower(Opaque(k))) << "10^" << k;
    EXPECT_THROW(TenPowerOfWhole(4933), FloatError);
}

// The decimal exponent is the floor of the computed logarithm, also where a
// shortcut decides it without a logarithm.
TEST(DecimalExponent, EqualsTheFloorOfTheComputedLogarithm)
{
    auto slow = [](Extended a) { return static_cast<int32_t>(FloorOf(Log10Safe(a))); };
    std::vector<Extended> values;
    // Neighbours of the nearest extended powers of ten, a few units either side.
    for (int k = -4931; k <= 4932; k += (k >= -60 && k <= 60) ? 1 : 97) {
        Extended p = NearestTenPower(k);
        for (int i = 0; i < 6; ++i) p = std::nextafter(p, 0.0L);
        for (int i = 0; i < 13; ++i, p = std::nextafter(p, HUGE_VALL)) values.push_back(p);
    }
    std::mt19937_64 random(4711);
    for (int i = 0; i < 100000; ++i) {
        const Extended m = static_cast<Extended>(random() | (1ull << 63)) * 0x1p-63L;
        const int e = i % 10 == 0 ? static_cast<int>(random() % 32700) - 16350
                                  : static_cast<int>(random() % 300) - 150;
        values.push_back(std::ldexp(m, e));
    }
    for (Extended a : values) {
        ASSERT_EQ(DecimalExponent(a), slow(a)) << std::hexfloat << a;
        ASSERT_EQ(DecimalExponent(-a), slow(a)) << std::hexfloat << a;
    }
}

TEST(FloorOf, Table)
{
    const struct {
        Extended x, floor;
    } cases[] = {{2.7L, 2}, {2, 2},     {-2, -2},        {-2.5L, -3},      {-0.5L, -1},
                 {0, 0},    {-0.0L, 0}, {4932.5L, 4932}, {-4950.2L, -4951}};
    for (const auto& c : cases)
        EXPECT_EQ(FloorOf(Opaque(c.x)), c.floor) << static_cast<double>(c.x);
}

TEST(DecimalExponent, Table)
{
    // clang-format off
    const struct {
        Extended x;
        int32_t exponent;
    } cases[] = {{0, 0},       {-0.0L, 0},  {1, 0},        {9.99L, 0},   {10, 1},
                 {999, 2},     {1000, 3},   {1e27L, 27},   {-250, 2},    {250, 2},
                 {0.5L, -1},   {0.1L, -1},  {0.05L, -2},   {0.01L, -2},  {1e4932L, 4932},
                 {2e-4000L, -4000}};
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(DecimalExponent(Opaque(c.x)), c.exponent) << static_cast<double>(c.x);

    Extended power = 1;
    for (int k = 0; k <= 27; ++k, power *= 10)
        EXPECT_EQ(DecimalExponent(Opaque(power)), k) << "10^" << k;
}

TEST(ClampInt, Table)
{
    EXPECT_EQ(ClampInt(0, 10, -2), 0);
    EXPECT_EQ(ClampInt(0, 10, 7), 7);
    EXPECT_EQ(ClampInt(0, 10, 12), 10);
    EXPECT_EQ(ClampInt(5, 3, 4), 3);
    EXPECT_EQ(ClampInt(5, 3, 1), 3);
}

TEST(CheckedArithmetic, ErrorsInsteadOfInfinitiesAndNaNs)
{
    const Extended big = Opaque(1e4932L);
    EXPECT_EQ(ErrorOf([&] { Mul(big, 10); }), FloatErrorKind::Overflow);
    EXPECT_EQ(ErrorOf([&] { Add(big, big); }), FloatErrorKind::Overflow);
    EXPECT_EQ(ErrorOf([&] { Sub(-big, big); }), FloatErrorKind::Overflow);
    EXPECT_EQ(ErrorOf([&] { Div(big, 1e-10L); }), FloatErrorKind::Overflow);
    EXPECT_EQ(ErrorOf([] { Div(Opaque(1), 0); }), FloatErrorKind::DivisionByZero);
    EXPECT_EQ(ErrorOf([] { Div(Opaque(0), 0); }), FloatErrorKind::InvalidOperation);
    // Underflow passes silently.
    EXPECT_EQ(Mul(Opaque(1e-4000L), 1e-4000L), 0.0L);
}

TEST(FloatError, GermanMessages)
{
    EXPECT_STREQ(FloatError(FloatErrorKind::Overflow).what(), "Gleitkommaüberlauf");
    EXPECT_STREQ(FloatError(FloatErrorKind::InvalidOperation).what(),
                 "Ungültige Gleitkommaoperation");
    EXPECT_STREQ(FloatError(FloatErrorKind::DivisionByZero).what(),
                 "Gleitkommadivision durch Null");
}

} // namespace

namespace {

TEST(FloatMode, ExtendedPrecisionRoundingToNearest)
{
    SetExtendedFloatMode();
    EXPECT_TRUE(IsExtendedFloatMode());
    // A sum that a 53-bit significand would round away: 1 + 2^-60.
    volatile Extended one = 1;
    EXPECT_NE(one + std::ldexp(1.0L, -60), 1.0L);
}

} // namespace
