#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "detail/decimaldigits.h"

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
    EXPECT_EQ(Describe(EighteenDigits(0.0L)), "zero");
    EXPECT_EQ(Describe(EighteenDigits(-0.0L)), "zero");
    EXPECT_EQ(Describe(EighteenDigits(1e-4940L)), "zero"); // subnormal
    EXPECT_EQ(Describe(EighteenDigits(1)), "0.100000000000000000e1");
    EXPECT_EQ(Describe(EighteenDigits(-2.5L)), "-0.250000000000000000e1");
    EXPECT_EQ(Describe(EighteenDigits(1800)), "0.180000000000000000e4");
    // The extended value nearest to 0.1 is 0.1000000000000000000013553...
    EXPECT_EQ(Describe(EighteenDigits(0.1L)), "0.100000000000000000e0");
    // 1800 less one unit in the last place: 1799.99999999999999989...
    EXPECT_EQ(Describe(EighteenDigits(std::nextafter(1800.0L, 0.0L))), "0.180000000000000000e4");
    // 2^64 = 18446744073709551616 rounds at the eighteenth digit: ...516|16
    EXPECT_EQ(Describe(EighteenDigits(18446744073709551616.0L)), "0.184467440737095516e20");
    // A tie at the eighteenth digit goes to even: 2^-1 * 3 = 1.5 exactly is no tie,
    // but 1000000000000000005 (exact in 64 bits) is one, and rounds down to ...000.
    EXPECT_EQ(Describe(EighteenDigits(1000000000000000005.0L)), "0.100000000000000000e19");
    EXPECT_EQ(Describe(EighteenDigits(1000000000000000015.0L)), "0.100000000000000002e19");
    EXPECT_EQ(Describe(EighteenDigits(1.18973149535723176502e4932L)), "0.118973149535723177e4933");
}

// The 128/192-bit shortcuts must give exactly the digits of the big-integer
// conversion, over the whole range.
TEST(EighteenDigits, ShortcutsAgreeWithBigIntegersOnRandomValues)
{
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<int> exponent(-4950, 4931);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        Extended x = std::ldexp(static_cast<Extended>(random() | (1ull << 63)), -63);
        x = std::ldexp(x, static_cast<int>(exponent(random) * 3.3219280948873623));
        if (i % 3 == 0)
            x = std::ldexp(static_cast<Extended>(random() | (1ull << 63)),
                           -63 - static_cast<int>(random() % 140) + 70);
        if (random() & 1) x = -x;
        if (!std::isfinite(x)) continue;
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
    for (Extended base : {0.125L, 1.5L, 2.5L, 12.345L, 0.0087268677L, 87.1548L, 1800.0L, 0.45L,
                          99.7L, 999.95L, 1e17L, 5e17L, 1e18L, 123456789.5L, 1e-5L, 1e-15L}) {
        Extended x = base;
        for (int step = 0; step < 4; ++step) x = std::nextafter(x, 0.0L);
        for (int step = 0; step < 9; ++step) {
            ASSERT_EQ(Describe(EighteenDigits(x)), Describe(detail::EighteenDigitsExact(x)))
                << std::hexfloat << x;
            x = std::nextafter(x, HUGE_VALL);
        }
    }
}

} // namespace
