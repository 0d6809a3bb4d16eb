#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "detail/decimaldigits.h"
#include "extendedtesting.h"

using namespace pivek;

namespace {

std::string Describe(const DecimalDigits& d)
{
    if (!d.nonZero) return "zero";
    char digits[18];
    d.Write(digits);
    return std::string(d.negative ? "-" : "") + "0." + std::string(digits, 18) + "e" +
           std::to_string(d.exponent);
}

TEST(EighteenDigits, KnownValues)
{
    EXPECT_EQ(Describe(EighteenDigits(0.0_x)), "zero");
    EXPECT_EQ(Describe(EighteenDigits(-0.0_x)), "zero");
    EXPECT_EQ(Describe(EighteenDigits(1e-4940_x)), "zero"); // subnormal
    EXPECT_EQ(Describe(EighteenDigits(1)), "0.100000000000000000e1");
    EXPECT_EQ(Describe(EighteenDigits(-2.5_x)), "-0.250000000000000000e1");
    EXPECT_EQ(Describe(EighteenDigits(1800)), "0.180000000000000000e4");
    // The extended value nearest to 0.1 is 0.1000000000000000000013553...
    EXPECT_EQ(Describe(EighteenDigits(0.1_x)), "0.100000000000000000e0");
    // 1800 less one unit in the last place: 1799.99999999999999989...
    EXPECT_EQ(Describe(EighteenDigits(NextAfter(1800.0_x, 0.0_x))), "0.180000000000000000e4");
    // 2^64 = 18446744073709551616 rounds at the eighteenth digit: ...516|16
    EXPECT_EQ(Describe(EighteenDigits(18446744073709551616.0_x)), "0.184467440737095516e20");
    // A tie at the eighteenth digit goes to even: 2^-1 * 3 = 1.5 exactly is no tie,
    // but 1000000000000000005 (exact in 64 bits) is one, and rounds down to ...000.
    EXPECT_EQ(Describe(EighteenDigits(1000000000000000005.0_x)), "0.100000000000000000e19");
    EXPECT_EQ(Describe(EighteenDigits(1000000000000000015.0_x)), "0.100000000000000002e19");
    EXPECT_EQ(Describe(EighteenDigits(1.18973149535723176502e4932_x)), "0.118973149535723177e4933");
}

// The 128/192-bit shortcuts must give exactly the digits of the big-integer
// conversion, over the whole range.
TEST(EighteenDigits, ShortcutsAgreeWithBigIntegersOnRandomValues)
{
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<int> exponent(-4950, 4931);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        Extended x = ScaleByTwoPower(static_cast<Extended>(random() | (1ull << 63)), -63);
        x = ScaleByTwoPower(x, static_cast<int>(exponent(random) * 3.3219280948873623));
        if (i % 3 == 0)
            x = ScaleByTwoPower(static_cast<Extended>(random() | (1ull << 63)),
                                -63 - static_cast<int>(random() % 140) + 70);
        if (random() & 1) x = -x;
        if (!IsFinite(x)) continue;
        const DecimalDigits fast = EighteenDigits(x);
        const DecimalDigits exact = detail::EighteenDigitsExact(x);
        ASSERT_EQ(Describe(fast), Describe(exact)) << "bits of x: " << std::hexfloat << x;
        ++checked;
    }
    EXPECT_GT(checked, 100000);
}

// Values one unit in the last place either side of decimal rounding ties.
TEST(EighteenDigits, ShortcutsAgreeWithBigIntegersNearDecimalBoundaries)
{
    for (Extended base :
         {0.125_x, 1.5_x, 2.5_x, 12.345_x, 0.0087268677_x, 87.1548_x, 1800.0_x, 0.45_x, 99.7_x,
          999.95_x, 1e17_x, 5e17_x, 1e18_x, 123456789.5_x, 1e-5_x, 1e-15_x}) {
        Extended x = base;
        for (int step = 0; step < 4; ++step) x = NextAfter(x, 0.0_x);
        for (int step = 0; step < 9; ++step) {
            ASSERT_EQ(Describe(EighteenDigits(x)), Describe(detail::EighteenDigitsExact(x)))
                << std::hexfloat << x;
            x = NextAfter(x, kInfinity);
        }
    }
}

} // namespace
