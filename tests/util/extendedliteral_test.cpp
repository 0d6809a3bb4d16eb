// The program's reader of numeric constants (the suffix _x): every constant
// the program uses, and the hard cases of decimal to binary rounding, must
// be the extended real nearest to its text. Held against the decimal reader
// of typed numbers (exact for up to nineteen digits) and, where the compiler
// has the 80-bit long double, against the compiler's own reading.
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "extendedtesting.h"
#include "utilstr.h"

using namespace pivek;

namespace {

struct Constant {
    const char* text;
    Extended value;
    std::optional<Extended> compilers; // the compiler's long double literal
};

#ifdef PIVEK_HOST_LONG_DOUBLE_IS_EXTENDED
#define CONSTANT(t)                                                                                \
    Constant                                                                                       \
    {                                                                                              \
#t, t##_x, FromHostLongDouble(t##L)                                                        \
    }
#else
#define CONSTANT(t)                                                                                \
    Constant                                                                                       \
    {                                                                                              \
#t, t##_x, std::nullopt                                                                    \
    }
#endif

const Constant kConstants[] = {
    // the program's own constants
    CONSTANT(9.81), CONSTANT(3.6), CONSTANT(0.6), CONSTANT(0.001), CONSTANT(0.9), CONSTANT(1.15),
    CONSTANT(50000.0), CONSTANT(3600.0), CONSTANT(180.0), CONSTANT(100.0), CONSTANT(2.0),
    CONSTANT(1.0), CONSTANT(0.5), CONSTANT(10.0), CONSTANT(0.0), CONSTANT(1e-15), CONSTANT(1e-5),
    CONSTANT(1e4900), CONSTANT(9223372036854775808.0), CONSTANT(1099511627776.0),
    CONSTANT(3.14159265358979323846264338327950288),
    CONSTANT(0.693147180559945309417232121458176568),
    CONSTANT(1.44269504088896340735992468100189214),
    // ties between two extended reals: to the even one
    CONSTANT(18446744073709551617.0), // 2^64 + 1
    CONSTANT(18446744073709551619.0), // 2^64 + 3
    CONSTANT(18446744073709551618.5),
    CONSTANT(36893488147419103234.0), // 2^65 + 2
    // decimals that need many digits to decide
    CONSTANT(0.1), CONSTANT(0.3), CONSTANT(1.1), CONSTANT(123456789012345678901234567890.0),
    CONSTANT(9.2233720368547758075e18), // half-way between two neighbours of 2^63
    CONSTANT(0.1234567890123456789),
    // the ends of the range
    CONSTANT(1.18973149535723176502e4932),  // the largest finite value
    CONSTANT(1.189731495357231765e4932),    // just below it
    CONSTANT(3.36210314311209350626e-4932), // the least normal value
    CONSTANT(3.645199531882474602e-4951),   // the least subnormal
    CONSTANT(1.8225997659412374e-4951),     // just above half of it: rounds up to it
    // just below half of it, and far below: zero (the compiler reads zero
    // too, and warns)
    Constant{"1.8225997659412373e-4951", 1.8225997659412373e-4951_x, 0.0_x},
    Constant{"1e-4951", 1e-4951_x, 0.0_x}, CONSTANT(5e-4950), CONSTANT(123456789012345678e-4950),
    CONSTANT(1e-4940),
    // exponents far from the digits
    CONSTANT(0.000000000000000000000000000000000001e36),
    CONSTANT(1000000000000000000000000000000000000e-36),
    // hexadecimal: exact, or rounded once
    CONSTANT(0x1p-63), CONSTANT(0x1p-16445), CONSTANT(0x1.fffffffffffffffep16383),
    CONSTANT(0x1.00000000000000008p0), // a tie: to even
    CONSTANT(0x1.00000000000000018p0), // a tie: up to even
};

std::string Show(Extended x)
{
    std::ostringstream out;
    out << x;
    return out.str();
}

TEST(ExtendedLiteral, TheCompilersReadingWhereItHasTheFormat)
{
#ifndef PIVEK_HOST_LONG_DOUBLE_IS_EXTENDED
    GTEST_SKIP() << "the compiler's long double is not the 80-bit format";
#endif
    for (const Constant& c : kConstants) {
        ASSERT_TRUE(c.compilers.has_value());
        EXPECT_EQ(Show(c.value), Show(*c.compilers)) << c.text;
    }
}

TEST(ExtendedLiteral, TheDecimalReadersValue)
{
    for (const Constant& c : kConstants) {
        const std::string text = c.text;
        if (text.starts_with("0x")) continue;
        // Up to nineteen significant digits the reader of typed numbers is exact.
        size_t digits = 0;
        bool leading = true;
        for (char ch : text) {
            if (ch == 'e') break;
            if (ch < '0' || ch > '9') continue;
            if (ch != '0') leading = false;
            if (!leading) ++digits;
        }
        if (digits > 19) continue;
        EXPECT_EQ(Show(c.value), Show(ParseNumber(text))) << text;
    }
}

TEST(ExtendedLiteral, SignsAndSmallest)
{
    EXPECT_TRUE(SignBit(-0.0_x));
    EXPECT_FALSE(SignBit(0.0_x));
    EXPECT_EQ(Show(0x1p-16445_x), Show(std::numeric_limits<Extended>::denorm_min()));
    EXPECT_EQ(Show(1.18973149535723176502e4932_x), Show(std::numeric_limits<Extended>::max()));
    EXPECT_EQ(Show(-9.81_x), Show(-(9.81_x)));
}

} // namespace
