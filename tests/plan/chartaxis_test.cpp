/*
 * Compares the scales RoundScale gives with tables of expected steps and end ticks, then checks
 * how ScaleFraction places a value on such a scale and how TickText writes a tick. A tick's value
 * is its whole multiple times the step digit times ten to the step exponent, and all three tests
 * rest on that.
 */
#include <string>

#include <gtest/gtest.h>

#include "chartaxis.h"
#include "extendedtesting.h"

using namespace pivek;
using namespace pivek::plan;

namespace {

// The first line is the input, the rest the expected scale. first and last are multiples of the
// step, not values: 5, 1, -1, 4 means steps of 50 from -50 to 200.
struct ScaleCase {
    Extended least, greatest;
    int32_t digit, exponent;
    int64_t first, last;
};

TEST(RoundScale, StepsOfOneTwoOrFiveSpanningTheValuesAndZero)
{
    const ScaleCase cases[] = {
        {16.57_x, 166.3_x, 5, 1, 0, 4},    // ranges of the start trip: 0 to 200 by 50
        {0, 87.15_x, 2, 1, 0, 5},          // 0 to 100 by 20
        {12, 546, 2, 2, 0, 3},             // powers with the rated 250 W: 0 to 600 by 200
        {-5.7_x, 166, 5, 1, -1, 4},        // a negative range: -50 to 200
        {-83.67_x, -5.7_x, 2, 1, -5, 0},   // all negative: -100 to 0
        {0, 1, 2, -1, 0, 5},               // 0 to 1 by 0.2
        {0.0042_x, 0.0049_x, 1, -3, 0, 5}, // small values: 0 to 0.005 by 0.001
        {0, 4.9e12_x, 1, 12, 0, 5},        // large ones: 0 to 5E12
        {3, 3, 1, 0, 0, 3},                // one value: 0 to 3 by 1
        {0, 0, 2, -1, 0, 5},               // nothing but 0: 0 to 1
        {0, 1e-4920_x, 2, -1, 0, 5},       // a span too small to draw: 0 to 1
        {-1e4900_x, 1e4900_x, 5, 4899, -2, 2},
    };
    for (const ScaleCase& c : cases) {
        const AxisScale s = RoundScale(c.least, c.greatest);
        SCOPED_TRACE(::testing::Message()
                     << ApproxDouble(c.least) << " to " << ApproxDouble(c.greatest));
        EXPECT_EQ(s.stepDigit, c.digit);
        EXPECT_EQ(s.stepExponent, c.exponent);
        EXPECT_EQ(s.first, c.first);
        EXPECT_EQ(s.last, c.last);
        // The ticks enclose every value and 0, with at most seven steps.
        EXPECT_LE(s.first * ApproxDouble(s.step),
                  std::min(ApproxDouble(c.least), 0.0) * (1 + 1e-12));
        // The factor just below 1 leaves room for rounding in double where the top tick equals the
        // greatest value, as 5 steps of 0.2 do for 1.
        EXPECT_GE(s.last * ApproxDouble(s.step),
                  std::max(ApproxDouble(c.greatest), 0.0) * (1 - 1e-12));
        EXPECT_LE(s.last - s.first, 7);
    }
}

TEST(RoundScale, SpansNearTheTopOfTheRangeOverflow)
{
    // Each end fits the extended range, but their span of 2e4932 is above its maximum of about
    // 1.19e4932.
    EXPECT_THROW(RoundScale(-1e4932_x, 1e4932_x), FloatError);
}

TEST(ScaleFraction, FromTheLowestTickToTheHighest)
{
    const AxisScale s = RoundScale(-5.7_x, 166); // -50 to 200
    EXPECT_EQ(ScaleFraction(s, -50), 0);
    EXPECT_EQ(ScaleFraction(s, 200), 1);
    // (0 + 50) / 250 is 0.2, and below (87.5 + 50) / 250 is 0.55.
    EXPECT_NEAR(ApproxDouble(ScaleFraction(s, 0)), 0.2, 1e-18);
    EXPECT_NEAR(ApproxDouble(ScaleFraction(s, 87.5_x)), 0.55, 1e-18);
}

TEST(TickText, ExactWithTheSeparator)
{
    const struct {
        int32_t digit, exponent;
        int64_t multiple;
        const char* text;
    } cases[] = {
        {5, 1, 0, "0"},          {5, 1, 3, "150"},
        {5, 1, -1, "-50"},       {2, 2, 5, "1000"},
        {5, -1, 3, "1,5"},       {2, -1, 5, "1"},
        {2, -1, -3, "-0,6"},     {1, -3, 4, "0,004"},
        {5, -7, 1, "0,0000005"}, {5, -9, 3, "0,000000015"},
        {5, -10, 1, "5E-10"},    {5, -20, 3, "1,5E-19"},
        {1, 8, 9, "900000000"},  {1, 9, 2, "2E9"},
        {2, 12, 3, "6E12"},      {5, 4899, -3, "-1,5E4900"},
    };
    for (const auto& c : cases) {
        // Only digit and exponent are set, so the text must not depend on step, first or last.
        AxisScale s;
        s.stepDigit = c.digit;
        s.stepExponent = c.exponent;
        EXPECT_EQ(TickText(s, c.multiple, ","), c.text)
            << c.multiple << " x " << c.digit << "E" << c.exponent;
    }
    AxisScale half;
    half.stepDigit = 5;
    half.stepExponent = -1;
    EXPECT_EQ(TickText(half, 1, "."), "0.5");
    // The literal is split because a hex escape takes every hex digit that follows, and the 5
    // would become part of it.
    EXPECT_EQ(TickText(half, 1, "\xD9\xAB"), "0\xD9\xAB"
                                             "5");
}

} // namespace
