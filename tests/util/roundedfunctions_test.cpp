// The building blocks of the correctly rounded results: the one rounding
// step onto the extended format, big integers, and the fast tangent held
// against the slow path on which its error bound is checked.
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "detail/bigfloat.h"
#include "detail/bigfloatseries.h"
#include "detail/bignum.h"
#include "detail/extendedbits.h"
#include "detail/roundedfunctions.h"
#include "detail/tangenttables.h"
#include "extendedtesting.h"
#include "floatmode.h"
#include "utilmath.h"

using namespace pivek;

namespace {

using detail::Compose;
using detail::RoundToExtended;
using detail::U128;

constexpr U128 kTop = static_cast<U128>(1) << 127;

Extended LeastSubnormal()
{
    return std::numeric_limits<Extended>::denorm_min();
}

TEST(RoundToExtended, NearestWithTiesToEven)
{
    // 1 + 2^-64 (a tie between 1 and 1 + 2^-63) goes to 1; a hair more goes up
    const U128 tie = kTop | (static_cast<U128>(1) << 63);
    EXPECT_EQ(RoundToExtended(false, tie, false, -127), 1.0_x);
    EXPECT_EQ(RoundToExtended(false, tie, true, -127), 1.0_x + 0x1p-63_x);
    EXPECT_EQ(RoundToExtended(false, tie - 1, true, -127), 1.0_x);
    // a tie above an odd significand goes up to the even one
    const U128 oddTie = kTop | (static_cast<U128>(3) << 63);
    EXPECT_EQ(RoundToExtended(true, oddTie, false, -127), -(1.0_x + 0x1p-62_x));
    // all ones rounding up carries into the next binade
    EXPECT_EQ(RoundToExtended(false, ~static_cast<U128>(0), false, -127), 2.0_x);
}

TEST(RoundToExtended, SubnormalGridAndZero)
{
    // half the least subnormal is a tie with zero: zero; a hair more: the least subnormal
    EXPECT_EQ(RoundToExtended(false, kTop, false, -16446 - 127), 0.0_x);
    EXPECT_EQ(RoundToExtended(false, kTop, true, -16446 - 127), LeastSubnormal());
    EXPECT_EQ(RoundToExtended(false, kTop, false, -16447 - 127), 0.0_x);
    EXPECT_TRUE(SignBit(RoundToExtended(true, kTop, false, -16447 - 127)));
    // 1.5 times the least subnormal: a tie between 1 and 2 units, to 2
    EXPECT_EQ(RoundToExtended(false, kTop | (kTop >> 1), false, -16445 - 127),
              2 * LeastSubnormal());
    // just below the least normal value rounds up into it
    EXPECT_EQ(RoundToExtended(false, ~static_cast<U128>(0), false, -16383 - 127),
              std::numeric_limits<Extended>::min());
    // the same values from the hardware's own rounding of a product
    const Extended tiny = Opaque(std::numeric_limits<Extended>::min());
    for (uint64_t m : {3ull, 12345ull, (1ull << 63) + 12345}) {
        const Extended want = tiny * (static_cast<Extended>(m) * 0x1p-70_x);
        EXPECT_EQ(RoundToExtended(false, static_cast<U128>(m), false, -16382 - 70), want) << m;
    }
}

TEST(RoundToExtended, OverflowAboveTheLargestValue)
{
    const Extended max = std::numeric_limits<Extended>::max();
    // the largest value itself, and a hair above it, stay
    EXPECT_EQ(RoundToExtended(false, ~static_cast<U128>(0) << 64, false, 16383 - 127), max);
    EXPECT_EQ(RoundToExtended(false, (~static_cast<U128>(0) << 64) | 1, false, 16383 - 127), max);
    // half a unit above it ties to the even significand, beyond the range
    EXPECT_THROW(RoundToExtended(false,
                                 (~static_cast<U128>(0) << 64) | (static_cast<U128>(1) << 63),
                                 false, 16383 - 127),
                 FloatError);
    EXPECT_THROW(RoundToExtended(false, kTop, false, 16384 - 127), FloatError);
}

TEST(BigUint, QuotientsAndPowersOfFive)
{
    using detail::BigUint;
    // 5^100 / 5^73 = 5^27, remainder 0; (5^100 + 7) / 5^73 leaves 7
    BigUint a = detail::FivePower(100);
    const BigUint b = detail::FivePower(73);
    EXPECT_EQ(a.DivideSmallQuotient(b), 7450580596923828125ull);
    EXPECT_TRUE(a.IsZero());
    BigUint c = detail::FivePower(100);
    c.Add(BigUint(7));
    EXPECT_EQ(c.DivideSmallQuotient(b), 7450580596923828125ull);
    EXPECT_EQ(Compare(c, BigUint(7)), 0);
    // 5^k has floor(k log2 5) + 1 bits
    for (uint32_t k : {0u, 1u, 27u, 28u, 1000u, 4951u, 9859u})
        EXPECT_EQ(detail::FivePower(k).BitLength(), static_cast<int>(k * 2.321928094887362) + 1)
            << k;
    // (a * b) / b = a, up to 5^9859, the largest power the reading of typed
    // numbers works with (358 limbs, beyond the inline ones)
    for (uint32_t k : {300u, 4951u, 9859u}) {
        BigUint product = detail::FivePower(k) * BigUint(0xFFFFFFFFFFFFFFFFull);
        EXPECT_EQ(product.DivideSmallQuotient(detail::FivePower(k)), 0xFFFFFFFFFFFFFFFFull) << k;
        EXPECT_TRUE(product.IsZero()) << k;
    }
    EXPECT_GT(detail::FivePower(9859).LimbValues().size(), detail::kBigUintInlineLimbs);
}

// ln a is (ln 2) times log2 a: for a power of two one exact product, rounded.
TEST(Logarithm, PowersOfTwoAreOneProduct)
{
    for (int e : {-16445, -16382, -100, -1, 0, 1, 2, 63, 64, 16383}) {
        EXPECT_EQ(detail::LnRounded(ScaleByTwoPower(1.0_x, e)),
                  detail::kLn2 * static_cast<Extended>(e))
            << e;
    }
}

TEST(TwoPowerMinusOne, SmallAndHalfwayArguments)
{
    SetExtendedFloatMode();
    EXPECT_EQ(detail::TwoPowerMinusOneRounded(0.0_x), 0.0_x);
    // 2^(1/2) - 1 and 2^(-1/2) - 1
    EXPECT_NEAR(ApproxDouble(detail::TwoPowerMinusOneRounded(0.5_x)), 0.41421356237309503, 1e-16);
    EXPECT_NEAR(ApproxDouble(detail::TwoPowerMinusOneRounded(-0.5_x)), -0.29289321881345254, 1e-16);
    // for tiny f the result is f ln 2 within its last bit
    for (Extended f : {1e-30_x, -1e-30_x, 1e-4000_x, LeastSubnormal() * 1000}) {
        const Extended r = detail::TwoPowerMinusOneRounded(f);
        const Extended approx = f * detail::kLn2;
        EXPECT_LE(AbsoluteValue(r - approx), AbsoluteValue(approx) * 0x1p-62_x + LeastSubnormal())
            << ApproxDouble(f);
    }
}

// The fast tangent's constants, worked out again with many limbs: each is
// its value truncated to its bits.
TEST(Tangent, ConstantsAreTheTruncatedValues)
{
    using detail::BigFloat;
    constexpr int kLimbs = 6;
    const BigFloat twoOverPi = detail::TwoOverPiBig(kLimbs); // in [1/2, 1)
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(detail::kTwoOverPiBits[static_cast<size_t>(i)], twoOverPi.LimbFromTop(i)) << i;
    EXPECT_TRUE(detail::kHalfPi == detail::PiBig(kLimbs).Scaled(-2).Fraction128());
    for (int j = 0; j <= 50; ++j) {
        const U128 want =
            j == 0 ? 0 : detail::TanBig(static_cast<Extended>(j) / 64, kLimbs).Fraction128();
        EXPECT_TRUE(detail::kTanSteps[static_cast<size_t>(j)] == want) << "tan(" << j << "/64)";
    }
    // tan x = sum a_n x^(2n+1), a_0 = 1, (2n+1) a_n = sum of a_i a_(n-1-i)
    std::vector<BigFloat> a(8, BigFloat(kLimbs));
    a[0] = BigFloat::FromInteger(1, kLimbs);
    for (size_t n = 1; n < a.size(); ++n) {
        BigFloat sum(kLimbs);
        for (size_t i = 0; i < n; ++i) sum = sum + a[i] * a[n - 1 - i];
        a[n] = sum.DividedBy(2 * n + 1);
        EXPECT_TRUE(detail::kTanSeries[n] == a[n].Fraction128()) << "c" << n;
    }
}

// Whatever the fast tangent decides must be what the slow path computes with
// hundreds of bits; and it must decide nearly every ordinary argument.
TEST(Tangent, FastPathAgreesWithTheSlowPath)
{
    SetExtendedFloatMode();
    std::mt19937_64 random(77);
    int decided = 0, tried = 0;
    auto check = [&](Extended x) {
        Extended fast;
        ++tried;
        if (!detail::TanFast(x, fast)) return;
        ++decided;
        ASSERT_EQ(fast, detail::TanSlow(x)) << std::hexfloat << x;
    };
    for (int i = 0; i < 20000; ++i) {
        const int e = static_cast<int>(random() % 95) - 32; // 2^-32 .. 2^62
        const Extended x = detail::Compose((random() & 1) != 0, e, random() | (1ull << 63));
        check(x);
    }
    EXPECT_GT(decided, tried * 99 / 100);
    // friction angles in degrees as the model forms them
    for (int d = -720; d <= 720; ++d) check(DegToRadian(static_cast<Extended>(d) / 4));
}

TEST(Tangent, NextToPolesAndZeros)
{
    SetExtendedFloatMode();
    // k * 90 degrees: the radian values lie just off the multiples of pi/2,
    // and the results are huge near the poles and tiny near the zeros, with
    // the signs the offsets give
    for (int k = -40; k <= 40; ++k) {
        const Extended x = DegToRadian(static_cast<Extended>(90 * k));
        const Extended t = TanOf(x);
        EXPECT_EQ(t, detail::TanSlow(x)) << k;
        if (k == 0) continue;
        if (k % 2 != 0) {
            EXPECT_GT(AbsoluteValue(t), 1e17_x) << k;
        } else {
            EXPECT_LT(AbsoluteValue(t), 1e-17_x) << k;
        }
    }
    // the tangent is odd
    for (Extended x : {1.0_x, 1e10_x, 9.2e18_x, 1e-20_x})
        EXPECT_EQ(TanOf(-x), -TanOf(x)) << ApproxDouble(x);
    // below 2^-32 the tangent rounds to the argument itself
    EXPECT_EQ(TanOf(0x1p-33_x), 0x1p-33_x);
    EXPECT_EQ(TanOf(LeastSubnormal()), LeastSubnormal());
}

// The slow path's error bound (kLostBits) held against the same value with
// twice the limbs, over arguments of each function and the first three
// precisions: |y_n - y_2n| < 2^-(64 n - kLostBits) |y_2n|.
TEST(SlowPath, ErrorWithinTheLostBits)
{
    using detail::BigFloat;
    std::mt19937_64 random(5);
    auto significand = [&] { return random() | (1ull << 63); };
    auto within = [](const BigFloat& y, const BigFloat& wide, int n) {
        const BigFloat d = y.Truncated(wide.Limbs()) - wide;
        // |d| < 2^d.Exponent(), |wide| >= 2^(wide.Exponent() - 1)
        return d.IsZero() || d.Exponent() <= wide.Exponent() - (64 * n - detail::kLostBits) - 1;
    };
    for (int i = 0; i < 40; ++i) {
        const Extended a =
            detail::Compose(false, static_cast<int>(random() % 32000) - 16000, significand());
        const Extended f = detail::Compose((random() & 1) != 0,
                                           -2 - static_cast<int>(random() % 60), significand());
        const Extended x = detail::Compose((random() & 1) != 0,
                                           -32 + static_cast<int>(random() % 95), significand());
        for (int n : {3, 6, 12}) {
            EXPECT_TRUE(within(detail::LnTimesBig(detail::kLn2, a, n),
                               detail::LnTimesBig(detail::kLn2, a, 2 * n), n))
                << "ln " << n << " limbs";
            EXPECT_TRUE(
                within(detail::TwoPowerMinusOneBig(f, n), detail::TwoPowerMinusOneBig(f, 2 * n), n))
                << "2^f - 1 " << n << " limbs";
            EXPECT_TRUE(within(detail::TanBig(x, n), detail::TanBig(x, 2 * n), n))
                << "tan " << n << " limbs";
        }
    }
}

// With one limb (64 - kLostBits bits certain) no rounding is ever decided:
// capped there, every slow path ends in the error, which names the function
// and the argument.
TEST(SlowPath, UndecidedAtTheWidestPrecisionIsAnError)
{
    const detail::SlowPathLimbs oneLimb{1, 1};
    EXPECT_THROW(detail::TanSlow(1.0_x, oneLimb), detail::RoundingUndecided);
    EXPECT_THROW(detail::TwoPowerMinusOneSlow(0.25_x, oneLimb), detail::RoundingUndecided);
    try {
        detail::LnSlow(3.0_x, oneLimb);
        ADD_FAILURE() << "ln decided at one limb";
    } catch (const detail::RoundingUndecided& e) {
        EXPECT_STREQ(e.what(),
                     "the rounding of ln(0x4000:c000000000000000) is not decided at 1 limbs");
    }
    // the widths tried double from the first: 1, 2, 4 limbs decide these
    EXPECT_EQ(detail::LnSlow(3.0_x, {1, 4}), detail::LnSlow(3.0_x));
    EXPECT_EQ(detail::TanSlow(1.0_x, {1, 4}), detail::TanSlow(1.0_x));
}

} // namespace
