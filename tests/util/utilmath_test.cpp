#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "detail/bignum.h"
#include "detail/decimalexponent.h"
#include "extendedtesting.h"
#include "floatmode.h"
#include "powersoften.h"
#include "utilmath.h"
#include "utilstr.h"

using namespace pivek;

namespace {

constexpr Extended kPi = 3.14159265358979323846264338327950288_x;

// One unit in the last place of x's binade.
Extended NextUp(Extended x)
{
    return NextAfter(x, kInfinity);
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
    EXPECT_EQ(DegToRadian(Opaque(0)), 0.0_x);
    EXPECT_EQ(DegToRadian(Opaque(180)), kPi);
    EXPECT_EQ(DegToRadian(Opaque(90)), kPi / 2);
    EXPECT_EQ(DegToRadian(Opaque(45)), kPi / 4);
    EXPECT_EQ(DegToRadian(Opaque(-45)), -DegToRadian(Opaque(45)));
    // 0.5 degrees: (0.5 * pi) / 180 with both roundings, not pi/180 * 0.5
    const Extended p = Opaque(0.5_x) * kPi;
    EXPECT_EQ(DegToRadian(Opaque(0.5_x)), p / 180);
}

TEST(DegToRadian, OverflowsBeyondTheRange)
{
    EXPECT_EQ(ErrorOf([] { DegToRadian(Opaque(4e4931_x)); }), FloatErrorKind::Overflow);
    EXPECT_NO_THROW(DegToRadian(Opaque(3.7e4931_x)));
}

TEST(TanOf, KnownAngles)
{
    EXPECT_EQ(TanOf(Opaque(0)), 0.0_x);
    EXPECT_EQ(TanOf(DegToRadian(Opaque(45))), 1.0_x);
    EXPECT_EQ(TanOf(DegToRadian(Opaque(-45))), -1.0_x);

    // Just above pi/2: large and negative, the exact tangent of the radian
    // value rounded once: -3.98679762981171070e19 (4 units apart at this size).
    const Extended t90 = TanOf(DegToRadian(Opaque(90)));
    EXPECT_EQ(t90, -39867976298117107068.0_x);
    EXPECT_EQ(TanOf(DegToRadian(Opaque(-90))), 39867976298117107068.0_x);
    // Far out the argument is reduced exactly: the nearest value, not one
    // unit off (-5.6712818196177080254 would be).
    EXPECT_EQ(TanOf(DegToRadian(Opaque(1e5_x))), -5.6712818196177080250_x);

    // The pi constant exceeds pi: a tiny positive tangent, not zero.
    const Extended t180 = TanOf(DegToRadian(Opaque(180)));
    EXPECT_GT(t180, 5.01e-20_x);
    EXPECT_LT(t180, 5.02e-20_x);
}

TEST(TanOf, FailsFromTwoToTheSixtyThree)
{
    EXPECT_NO_THROW(TanOf(Opaque(9.2e18_x)));
    EXPECT_NO_THROW(TanOf(Opaque(-9.2e18_x)));
    EXPECT_EQ(ErrorOf([] { TanOf(Opaque(9.3e18_x)); }), FloatErrorKind::InvalidOperation);
    EXPECT_EQ(ErrorOf([] { TanOf(Opaque(-9.3e18_x)); }), FloatErrorKind::InvalidOperation);
    EXPECT_EQ(ErrorOf([] { TanOf(Opaque(9223372036854775808.0_x)); }),
              FloatErrorKind::InvalidOperation);
    EXPECT_NO_THROW(TanOf(Opaque(NextAfter(9223372036854775808.0_x, 0.0_x))));
    // In degrees the limit lies near 5.2846e20.
    EXPECT_NO_THROW(TanOf(DegToRadian(Opaque(5.28e20_x))));
    EXPECT_EQ(ErrorOf([] { TanOf(DegToRadian(Opaque(5.29e20_x))); }),
              FloatErrorKind::InvalidOperation);
}

TEST(Log10Safe, NonPositiveGivesZero)
{
    for (Extended x : {0.0_x, -0.0_x, -5.0_x, -1e-4000_x}) {
        const Extended r = Log10Safe(Opaque(x));
        EXPECT_EQ(r, 0.0_x) << ApproxDouble(x);
        EXPECT_FALSE(SignBit(r));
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
    EXPECT_EQ(Log10Safe(Opaque(1)), 0.0_x);
    EXPECT_EQ(Log10Safe(Opaque(100)), 2.0_x);
    EXPECT_EQ(Log10Safe(Opaque(1000)), 3.0_x);
    EXPECT_EQ(Log10Safe(Opaque(0.1_x)), -1.0_x);
    EXPECT_EQ(Log10Safe(Opaque(0.01_x)), -2.0_x);
    EXPECT_EQ(Log10Safe(Opaque(0.001_x)), -3.0_x);
}

TEST(TenPower, WholePowersAreAFewUnitsAway)
{
    EXPECT_EQ(TenPower(Opaque(0)), 1.0_x);
    EXPECT_EQ(TenPower(Opaque(1)), 10.0_x + ScaleByTwoPower(1.0_x, -60));
    EXPECT_EQ(TenPower(Opaque(2)), 100.0_x + 3 * ScaleByTwoPower(1.0_x, -57));
    EXPECT_EQ(TenPower(Opaque(3)), 1000.0_x + 3 * ScaleByTwoPower(1.0_x, -54));
    EXPECT_NEAR(ApproxDouble(TenPower(Opaque(-2))), 0.01, 1e-18);
    EXPECT_NEAR(ApproxDouble(TenPower(Opaque(0.5_x))), 3.16227766016838, 1e-14);
}

TEST(TenPower, RangeLimits)
{
    EXPECT_GT(TenPower(Opaque(4932)), 9.9e4931_x);
    EXPECT_EQ(ErrorOf([] { TenPower(Opaque(4933)); }), FloatErrorKind::Overflow);
    // Below the normal range: subnormal, then zero, silently.
    const Extended sub = TenPower(Opaque(-4940));
    EXPECT_TRUE(IsSubnormal(sub)) << sub;
    EXPECT_EQ(TenPower(Opaque(-4960)), 0.0_x);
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
        for (int i = 0; i < 6; ++i) p = NextAfter(p, 0.0_x);
        for (int i = 0; i < 13; ++i, p = NextAfter(p, kInfinity)) values.push_back(p);
    }
    std::mt19937_64 random(4711);
    for (int i = 0; i < 100000; ++i) {
        const Extended m = static_cast<Extended>(random() | (1ull << 63)) * 0x1p-63_x;
        const int e = i % 10 == 0 ? static_cast<int>(random() % 32700) - 16350
                                  : static_cast<int>(random() % 300) - 150;
        values.push_back(ScaleByTwoPower(m, e));
    }
    for (Extended a : values) {
        ASSERT_EQ(DecimalExponent(a), slow(a)) << std::hexfloat << a;
        ASSERT_EQ(DecimalExponent(-a), slow(a)) << std::hexfloat << a;
    }
}

// floor(e log10 2) from powers of two and ten as exact integers: 10^k <= 2^e <
// 10^(k + 1), each step of e moving k by at most one.
TEST(DecimalExponentOfTwoPower, ExactOverItsStatedRangeAndNoFurther)
{
    using detail::BigUint;
    using detail::DecimalExponentOfTwoPower;
    constexpr int kExact = 70776;
    // e >= 0: k the greatest with 10^k <= 2^e
    BigUint two(1), ten(1), tenNext(10);
    int k = 0;
    int missesUp = 0;
    for (int e = 0; e <= kExact + 1; ++e) {
        if (e > 0) two.ShiftLeft(1);
        if (Compare(tenNext, two) <= 0) {
            ++k;
            ten = tenNext;
            tenNext.MultiplyBy(10);
        }
        if (e <= kExact) {
            ASSERT_EQ(DecimalExponentOfTwoPower(e), k) << "2^" << e;
        } else {
            missesUp += DecimalExponentOfTwoPower(e) != k;
        }
    }
    EXPECT_EQ(missesUp, 1) << "the range ends at 2^" << kExact;
    // e = -m < 0: floor(-m log10 2) = -j with j the least such that 10^j > 2^m
    BigUint twoM(1), tenJ(1);
    int j = 0;
    int missesDown = 0;
    for (int m = 1; m <= kExact + 1; ++m) {
        twoM.ShiftLeft(1);
        while (Compare(tenJ, twoM) <= 0) {
            ++j;
            tenJ.MultiplyBy(10);
        }
        if (m <= kExact) {
            ASSERT_EQ(DecimalExponentOfTwoPower(-m), -j) << "2^-" << m;
        } else {
            missesDown += DecimalExponentOfTwoPower(-m) != -j;
        }
    }
    EXPECT_EQ(missesDown, 1) << "the range ends at 2^-" << kExact;
}

TEST(NearestWhole, TiesToEvenAndLargeValuesUnchanged)
{
    EXPECT_EQ(NearestWhole(2.5_x), 2.0_x);
    EXPECT_EQ(NearestWhole(3.5_x), 4.0_x);
    EXPECT_EQ(NearestWhole(-2.5_x), -2.0_x);
    EXPECT_EQ(NearestWhole(-2.6_x), -3.0_x);
    EXPECT_EQ(NearestWhole(0.49999999999999999995_x), 0.0_x);
    EXPECT_TRUE(SignBit(NearestWhole(-0.25_x)));
    const Extended big = 9223372036854775808.0_x + 2048.0_x;
    EXPECT_EQ(NearestWhole(big), big);
    // 2^63 - 3/2, half-way between two whole numbers: to the even one
    const Extended belowShift = Opaque(9223372036854775807.0_x) - 0.5_x;
    EXPECT_EQ(NearestWhole(belowShift), 9223372036854775806.0_x);
}

// The lengths of the encodings of one character of each length, and the
// bytes that cannot begin a character.
TEST(Utf8SequenceLength, FromTheLeadByte)
{
    const std::string samples[] = {"A", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
    for (const std::string& s : samples)
        EXPECT_EQ(Utf8SequenceLength(static_cast<unsigned char>(s[0])), s.size()) << s;
    for (int b = 0; b < 256; ++b) {
        const auto lead = static_cast<unsigned char>(b);
        // the count of leading one bits: none for ASCII, two to four for a lead byte
        const int ones = std::countl_one(lead);
        const size_t expected = ones == 0                ? 1
                                : ones >= 2 && ones <= 4 ? static_cast<size_t>(ones)
                                                         : 0;
        EXPECT_EQ(Utf8SequenceLength(lead), expected) << "byte " << b;
    }
}

TEST(FloorOf, Table)
{
    const struct {
        Extended x, floor;
    } cases[] = {{2.7_x, 2}, {2, 2},      {-2, -2},         {-2.5_x, -3},      {-0.5_x, -1},
                 {0, 0},     {-0.0_x, 0}, {4932.5_x, 4932}, {-4950.2_x, -4951}};
    for (const auto& c : cases) EXPECT_EQ(FloorOf(Opaque(c.x)), c.floor) << ApproxDouble(c.x);
}

TEST(DecimalExponent, Table)
{
    // clang-format off
    const struct {
        Extended x;
        int32_t exponent;
    } cases[] = {{0, 0},       {-0.0_x, 0},  {1, 0},        {9.99_x, 0},   {10, 1},
                 {999, 2},     {1000, 3},   {1e27_x, 27},   {-250, 2},    {250, 2},
                 {0.5_x, -1},   {0.1_x, -1},  {0.05_x, -2},   {0.01_x, -2},  {1e4932_x, 4932},
                 {2e-4000_x, -4000}};
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(DecimalExponent(Opaque(c.x)), c.exponent) << ApproxDouble(c.x);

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
    const Extended big = Opaque(1e4932_x);
    EXPECT_EQ(ErrorOf([&] { Mul(big, 10); }), FloatErrorKind::Overflow);
    EXPECT_EQ(ErrorOf([&] { Add(big, big); }), FloatErrorKind::Overflow);
    EXPECT_EQ(ErrorOf([&] { Sub(-big, big); }), FloatErrorKind::Overflow);
    EXPECT_EQ(ErrorOf([&] { Div(big, 1e-10_x); }), FloatErrorKind::Overflow);
    EXPECT_EQ(ErrorOf([] { Div(Opaque(1), 0); }), FloatErrorKind::DivisionByZero);
    EXPECT_EQ(ErrorOf([] { Div(Opaque(0), 0); }), FloatErrorKind::InvalidOperation);
    // Underflow passes silently.
    EXPECT_EQ(Mul(Opaque(1e-4000_x), 1e-4000_x), 0.0_x);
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
    const Extended one = Opaque(1);
    EXPECT_NE(one + ScaleByTwoPower(1.0_x, -60), 1.0_x);
}

} // namespace
