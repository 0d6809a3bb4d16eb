/*
 * Feeds texts to ParseNumber and compares the results with extended literals, from ordinary
 * numbers to the far ends of the range and very long inputs. A malformed text is expected to come
 * back as zero and an underflow as zero or a subnormal, both without an exception, while a value
 * too large must throw FloatError. As -0 equals 0 in a comparison, the sign of a zero is tested
 * apart through SignBit.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "extendedtesting.h"
#include "utilstr.h"

using namespace pivek;

namespace {

// The text is a std::string so that a case can hold a zero byte: the entry built with length 2
// from "7\0" must be rejected, where a plain C string would end after the 7 and pass as 7.
struct ParseCase {
    std::string text;
    Extended value;
};

// Each value is the extended number nearest to the text (or 0 for an invalid text).
// clang-format off
const ParseCase kTable[] = {
    {"1,5", 1.5_x},      {"1.5", 1.5_x},      {",5", 0.5_x},       {"5,", 5},
    {",", 0},           {"1,234,5", 0},     {"1.234,5", 0},     {"1,5.2", 0},
    {"1.000", 1},       {"", 0},            {"   ", 0},         {"+", 0},
    {"-", 0},           {" 7", 7},          {"   7", 7},        {"7 ", 0},
    {"\t7", 0},         {"+7", 7},          {"-7", -7},         {"007", 7},
    {"--7", 0},         {"- 7", 0},         {"7-", 0},          {"1e3", 1000},
    {"1E+3", 1000},     {"2.5e-3", 0.0025_x}, {"1.e2", 100},     {"1e", 0},
    {"1e+", 0},         {"1e3.5", 0},       {"e5", 0},          {".", 0},
    {".e5", 0},         {"abc", 0},         {"12abc", 0},       {"0x10", 0},
    {"1 000", 0},       {"1e-5000", 0},     {"0.1", 0.1_x},      {"0,75", 0.75_x},
    {"9.81", 9.81_x},    {"-0.5", -0.5_x},    {"1e27", 1e27_x},    {"1e-27", 1e-27_x},
    {"1234567890123456789", 1234567890123456789.0_x},
    {"0.1234567890123456789", 0.1234567890123456789_x},
    {"1e4932", 1e4932_x},
    {"+.5", 0.5_x},      {"-,25", -0.25_x},   {"1e+0", 1},        {"1E-0", 1},
    {"7\xC3\xA4", 0},   {"\xC2\xA0" "7", 0}, {std::string("7\0", 2), 0},
    {"0e5000", 0},      {"0.000e99999999999999999999", 0},
    {"1\r", 0},         {"1\n", 0},         {"1e5 ", 0},
};
// clang-format on

TEST(ParseNumber, Table)
{
    for (const ParseCase& c : kTable) {
        const Extended r = ParseNumber(c.text);
        EXPECT_EQ(r, c.value) << "text: [" << c.text << "]";
    }
}

TEST(ParseNumber, InvalidTextGivesPositiveZero)
{
    // A lone "-" counts as invalid and loses its sign, unlike "-." in the next test.
    for (const char* text : {"", "abc", "-", "1 ", "--7", "1,2,3", "1e"}) {
        EXPECT_FALSE(SignBit(ParseNumber(text))) << text;
    }
}

TEST(ParseNumber, MinusAppliedLastGivesNegativeZero)
{
    // "-." and "-e5" hold no digit, yet a point or an exponent after the minus is enough for the
    // zero to keep the sign.
    for (const char* text : {"-.", "-0", "-0.000", "-0e5", "-e5", "-,"}) {
        const Extended r = ParseNumber(text);
        EXPECT_EQ(r, 0.0_x) << text;
        EXPECT_TRUE(SignBit(r)) << text;
    }
}

TEST(ParseNumber, OverflowBeyondTheExtendedRange)
{
    // The largest finite value is about 1.1897e4932, so 1.2e4932 is just past it while the table's
    // 1e4932 still fits. The last exponent has twenty digits, more than a 64-bit integer holds,
    // and must not wrap round into a small one.
    for (const char* text :
         {"1e5000", "-1e5000", "1.2e4932", "99999e4930", "1e99999999999999999999"}) {
        try {
            ParseNumber(text);
            ADD_FAILURE() << "no overflow for " << text;
        } catch (const FloatError& e) {
            EXPECT_EQ(e.kind(), FloatErrorKind::Overflow) << text;
        }
    }
}

TEST(ParseNumber, BelowTheRangeIsZeroOrSubnormalSilently)
{
    EXPECT_EQ(ParseNumber("1e-5000"), 0.0_x);
    EXPECT_EQ(ParseNumber("1e-9859"), 0.0_x); // the deepest power still divided out exactly
    EXPECT_EQ(ParseNumber("1e-99999999999999999999"), 0.0_x);
    const Extended sub = ParseNumber("1e-4940");
    EXPECT_TRUE(IsSubnormal(sub)) << sub;
    // The quotient is taken in extended precision first, since 1e-4940 itself would become zero as
    // a double.
    EXPECT_NEAR(ApproxDouble(sub / 1e-4940_x * 1), 1.0, 1e-6) << "scaled back";
}

TEST(ParseNumber, DigitByDigitAccumulationBeyondNineteenDigits)
{
    // Twenty-one digits: the accumulation rounds on its own, within an ulp.
    const Extended r = ParseNumber("123456789012345678901");
    // Doubles next to 1 lie at least 1.1e-16 apart, so this tolerance demands a quotient of
    // exactly 1 after conversion. An extended ulp, about 1e-19 of the value, vanishes in that
    // conversion.
    EXPECT_NEAR(ApproxDouble(r / 123456789012345678901.0_x), 1.0, 1e-18);
}

// Beyond the exact powers 10^0 .. 10^27 the scaling is worked out exactly:
// the result is the extended real nearest to the text, as the compiler
// reads the same literal.
TEST(ParseNumber, LargeExponentsGiveTheNearestValue)
{
    const ParseCase cases[] = {
        {"2.5e100", 2.5e100_x},
        {"1e-30", 1e-30_x},
        {"1e28", 1e28_x},
        {"1e-28", 1e-28_x},
        {"9.81e3000", 9.81e3000_x},
        {"123456789012345678e-4950", 123456789012345678e-4950_x},
        {"1e-4940", 1e-4940_x},
        {"3.645199531882474602e-4951", 3.645199531882474602e-4951_x},
        {"1.189731495357231765e4932", 1.189731495357231765e4932_x},
        {"0.000000000000000000000000000000000001", 1e-36_x},
        {"123.456e-40", 123.456e-40_x},
        {"7e4000", 7e4000_x},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
    // half the least subnormal is a tie with zero; anything above it is not
    EXPECT_EQ(ParseNumber("1.8225997659412373012e-4951"), 0.0_x);
    // The two texts differ by one in the twentieth digit and lie on either side of 2^-16446, so a
    // scaling that loses the last digits would give both the same result.
    EXPECT_GT(ParseNumber("1.8225997659412373013e-4951"), 0.0_x);
}

TEST(ParseNumber, VeryLongTextsNeitherCrashNorHang)
{
    const std::string zeros(100000, '0');
    EXPECT_EQ(ParseNumber(zeros), 0.0_x);
    EXPECT_EQ(ParseNumber("0." + zeros + "1"), 0.0_x); // 1e-100001: below the range
    EXPECT_EQ(ParseNumber(zeros + "7"), 7.0_x);
    EXPECT_EQ(ParseNumber("1e" + zeros + "5"), 1e5_x);
    EXPECT_EQ(ParseNumber("0e" + std::string(5000, '9')), 0.0_x);
    EXPECT_THROW(ParseNumber("1" + zeros), FloatError);
    // Thousands of significant digits whose value is in range.
    const Extended r = ParseNumber("1" + std::string(6000, '0') + "e-5990");
    // The digits alone stand for 1e6000, beyond the range, and the exponent brings them back: 6000
    // - 5990 = 10. Overflow can therefore be judged only once digits and exponent are combined.
    EXPECT_NEAR(ApproxDouble(r), 1e10, 1e-6);
    const Extended s = ParseNumber("0." + std::string(6000, '3'));
    EXPECT_NEAR(ApproxDouble(s), 1.0 / 3.0, 1e-15);
    EXPECT_EQ(ParseNumber(std::string(100000, ' ')), 0.0_x);
    EXPECT_EQ(ParseNumber(std::string(50000, '.')), 0.0_x);
}

TEST(ParseNumber, EveryByteValueIsHandled)
{
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        const Extended r = ParseNumber(one);
        if (b >= '0' && b <= '9') {
            EXPECT_EQ(r, static_cast<Extended>(b - '0'));
        } else {
            EXPECT_EQ(r, 0.0_x) << "byte " << b;
        }
        // A digit extends the number, so '7' gives 17; a point or comma may end it, so "1," is 1;
        // any other byte makes the text invalid, "1e" and "1 " included.
        EXPECT_EQ(ParseNumber("1" + one),
                  b >= '0' && b <= '9' ? 10 + (b - '0') : (b == '.' || b == ',' ? 1 : 0))
            << "byte " << b;
    }
}

} // namespace
