/*
 * Checks the text made from extended reals, first against fixed expected strings and then against
 * computed ones on random values. One table of worked rows drives both the test with a point and
 * the test with a comma, which derives its texts from the same rows. The random tests use fixed
 * seeds, so a failure comes back on the next run. They hold FormatDecimals against the full
 * layout, and FixedPointText against a slow reference that rounds character by character. The
 * tests of the window's separator change a setting that outlives them, so each puts the point back
 * at its end.
 */
#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "detail/decimaldigits.h"
#include "extendedtesting.h"
#include "utilmath.h"
#include "utilstr.h"

using namespace pivek;

namespace {

// n must not be negative: the cast would turn it into a huge length and the string constructor
// would throw.
std::string Spaces(int n)
{
    return std::string(static_cast<size_t>(n), ' ');
}

const NumberFormat kComma(",");

// One value with its expected layout at three significant digits and its expected texts. The
// layout belongs to the value before rounding: 9.9997 has one integer digit and three decimals,
// and keeps those decimals when the carry makes it 10.000.
struct FormatRow {
    Extended x;
    int32_t integerDigits, decimals;
    std::string sig, dec0, dec1; // with the point as separator
};

// x is the extended value nearest to the decimal literal.
const FormatRow kRows[] = {
    {0, 0, 1, "0", "0", "0.0"},
    {0.000004_x, 0, 6, "0", "0", "0.0"},
    {0.00001_x, 0, 5, "0.00001", "0", "0.0"},
    {0.0000123_x, 0, 7, "0.0000123", "0", "0.0"},
    {0.0087268677_x, 0, 5, "0.00873", "0", "0.0"},
    {0.0123_x, 0, 4, "0.0123", "0", "0.0"},
    {0.125_x, 0, 3, "0.125", "0", "0.1"},
    {0.5_x, 0, 1, "0.5", "1", "0.5"},
    {0.9997_x, 0, 3, "1.000", "1", "1.0"},
    {0.99996_x, 0, 0, "1", "1", "1.0"},
    {1, 1, 0, "1", "1", "1.0"},
    {2.5_x, 1, 1, "2.5", "3", "2.5"},
    {9.99_x, 1, 2, "9.99", "10", "10.0"},
    {9.9997_x, 1, 3, "10.000", "10", "10.0"},
    {12.2951_x, 2, 2, "12.30", "12", "12.3"},
    {12.345_x, 2, 2, "12.35", "12", "12.3"},
    {12.996_x, 2, 2, "13.00", "13", "13.0"},
    {35.8412_x, 2, 2, "35.84", "36", "35.8"},
    {99.7_x, 2, 1, "99.7", "1E2", "99.7"},
    {99.997_x, 2, 2, "100.00", "1E2", "100.0"},
    {99.9996_x, 2, 0, "1E2", "1E2", "100.0"},
    {100, 3, 0, "100", "100", "100.0"},
    {109.96_x, 3, 1, "110.0", "110", "110.0"},
    {123.4_x, 3, 1, "123.4", "123", "123.4"},
    {981, 3, 0, "981", "981", "981.0"},
    {999.5_x, 3, 1, "999.5", "1E3", "999.5"},
    {999.95_x, 3, 1, "1000.0", "1E3", "1000.0"},
    {999.996_x, 3, 0, "1E3", "1E3", "1000.0"},
    {1234.5_x, 4, 0, "1235", "1235", "1234.5"},
    {1800, 4, 0, "1800", "1800", "1800.0"},
    {9999.7_x, 4, 0, Spaces(1) + "1E4", Spaces(1) + "1E4", "9999.7"},
    {123456, 6, 0, "123456", "123456", "123456.0"},
    {999999.7_x, 6, 0, Spaces(3) + "1E6", Spaces(3) + "1E6", "999999.7"},
    {1000000, 7, 0, "1000000", "1000000", "1000000.0"},
    {1.5e18_x, 19, 0, Spaces(13) + "1.5E18", Spaces(13) + "1.5E18", Spaces(15) + "1.5E18"},
    {-0.000004_x, 0, 6, "0", "0", "0.0"},
    {-0.04_x, 0, 2, "-0.04", "0", "0.0"},
    {-0.05_x, 0, 2, "-0.05", "0", "-0.1"},
    {-0.5_x, 0, 1, "-0.5", "-1", "-0.5"},
    {-3.2_x, 1, 1, "-3.2", "-3", "-3.2"},
    {-1234.5_x, 4, 0, "-1235", "-1235", "-1234.5"},
};

// Works on its own copy, so the shared rows keep their points for the other test.
std::string WithComma(std::string text)
{
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

TEST(Formatting, WorkedExamplesWithThePoint)
{
    for (const FormatRow& r : kRows) {
        const Extended x = Opaque(r.x);
        const Layout layout = DigitLayout(x, 3);
        EXPECT_EQ(layout.integerDigits, r.integerDigits) << ApproxDouble(r.x);
        EXPECT_EQ(layout.decimals, r.decimals) << ApproxDouble(r.x);
        EXPECT_EQ(FormatSig(x), r.sig) << ApproxDouble(r.x);
        EXPECT_EQ(FormatDecimals(0, x), r.dec0) << ApproxDouble(r.x);
        EXPECT_EQ(FormatDecimals(1, x), r.dec1) << ApproxDouble(r.x);
    }
}

TEST(Formatting, WorkedExamplesWithAComma)
{
    for (const FormatRow& r : kRows) {
        const Extended x = Opaque(r.x);
        EXPECT_EQ(FormatSig(x, kComma), WithComma(r.sig)) << ApproxDouble(r.x);
        EXPECT_EQ(FormatDecimals(0, x, kComma), WithComma(r.dec0)) << ApproxDouble(r.x);
        EXPECT_EQ(FormatDecimals(1, x, kComma), WithComma(r.dec1)) << ApproxDouble(r.x);
    }
}

TEST(Formatting, NegativeZeroIsAPlainZero)
{
    EXPECT_EQ(FormatSig(Opaque(-0.0_x)), "0");
    EXPECT_EQ(FormatDecimals(0, Opaque(-0.0_x)), "0");
    EXPECT_EQ(FormatDecimals(1, Opaque(-0.0_x)), "0.0");
    // A negative value that rounds to nothing must lose its sign too, or the text would read -0.
    EXPECT_EQ(FormatDecimals(0, Opaque(-0.3_x)), "0");
    EXPECT_EQ(FormatDecimals(1, Opaque(-1e-16_x)), "0.0");
}

TEST(Formatting, SigZeroThresholdIsStrict)
{
    EXPECT_EQ(FormatSig(Opaque(1e-5_x)), "0.00001");
    EXPECT_EQ(FormatSig(Opaque(-1e-5_x)), "-0.00001");
    // The nearest value below the threshold already gives 0, while the threshold itself still
    // shows all its five decimals.
    EXPECT_EQ(FormatSig(Opaque(NextAfter(1e-5_x, 0.0_x))), "0");
    EXPECT_EQ(FormatSig(Opaque(-9.99e-6_x)), "0");
}

TEST(Formatting, HalfAwayFromZeroOnTheEighteenDigits)
{
    EXPECT_EQ(FormatDecimals(0, Opaque(2.5_x)), "3");
    EXPECT_EQ(FormatDecimals(0, Opaque(-2.5_x)), "-3");
    EXPECT_EQ(FormatDecimals(0, Opaque(0.5_x)), "1");
    EXPECT_EQ(FormatDecimals(0, Opaque(-0.5_x)), "-1");
    EXPECT_EQ(FixedPointText(Opaque(0.125_x), 3, 2), "0.13");
    // 0.45 lies below its decimal, but its eighteen digits read 0.450000...
    EXPECT_EQ(FormatDecimals(1, Opaque(0.45_x)), "0.5");
    // A share of 0.4145 shows as 41 per cent.
    EXPECT_EQ(FormatDecimals(0, Opaque(0.4145_x) * 100), "41");
}

TEST(Formatting, LargeValuesKeepAllIntegerDigitsOrGoScientific)
{
    EXPECT_EQ(FormatSig(Opaque(123456)), "123456");
    // The padding fills the width that the plain integer would take: 2E30 has 31 integer digits,
    // so 27 spaces go before the four characters.
    EXPECT_EQ(FormatSig(Opaque(2e30_x)), Spaces(27) + "2E30");
    // No spaces here: -1E4 already fills the four places of the integer digits, the sign counted
    // among them.
    EXPECT_EQ(FormatSig(Opaque(-9999.7_x)), "-1E4");
    EXPECT_EQ(FormatDecimals(1, Opaque(99.97_x)), "100.0");
    // 99.7 has two integer digits, and the carry to 100 needs a third, so the text turns
    // scientific. With one decimal asked for, as in the line above, there is room for 100.0.
    EXPECT_EQ(FormatDecimals(0, Opaque(99.7_x)), "1E2");
    EXPECT_EQ(FormatSig(Opaque(-1e20_x)), Spaces(16) + "-1E20");
    EXPECT_EQ(FormatSig(Opaque(123456789012345678.0_x)), "123456789012345678");
    EXPECT_EQ(FormatDecimals(2, Opaque(1.5e-7_x)), "0.00");
}

TEST(Formatting, ScientificFormKeepsTheSeparatorAndDigits)
{
    EXPECT_EQ(FormatSig(Opaque(1.5e18_x), kComma), Spaces(13) + "1,5E18");
    // The width counts the separator and the decimals asked for: 20 integer digits, one separator
    // and one decimal make 22, which is 15 spaces and seven characters.
    EXPECT_EQ(FormatDecimals(1, Opaque(1.25e19_x), kComma), Spaces(15) + "1,25E19");
}

TEST(Formatting, ExtremeMagnitudes)
{
    // The largest value: every integer digit counts in the width.
    const std::string top = FormatSig(Opaque(1.18e4932_x));
    // 1.18E4932 has 4933 integer digits; the nine characters of the number stand at the end and
    // the padding takes up the rest.
    EXPECT_EQ(top.size(), 4933u);
    EXPECT_EQ(top.substr(top.size() - 9), "1.18E4932");
    // The smallest normal values: FormatSig says 0, FormatDecimals needs a
    // power of ten beyond the range.
    EXPECT_EQ(FormatSig(Opaque(1e-4930_x)), "0");
    EXPECT_THROW(FormatDecimals(0, Opaque(1e-4931_x)), FloatError);
    EXPECT_EQ(FormatDecimals(0, Opaque(1e-4000_x)), "0");
}

TEST(Formatting, MultiByteSeparatorCountsAsOneCharacter)
{
    const NumberFormat arabic("\xD9\xAB"); // U+066B ARABIC DECIMAL SEPARATOR
    // The literal is split because a hexadecimal escape takes in every hex digit that follows: an
    // unbroken \xAB5 would be read as one escape.
    EXPECT_EQ(FormatDecimals(1, Opaque(2.5_x), arabic), "2\xD9\xAB"
                                                        "5");
    EXPECT_EQ(FormatSig(Opaque(12.345_x), arabic), "12\xD9\xAB"
                                                   "35");
    EXPECT_EQ(FixedPointText(Opaque(0.125_x), 3, 2, arabic), "0\xD9\xAB"
                                                             "13");
}

TEST(NumberFormatValue, KeepsOneCharacterOfTheSeparator)
{
    // One character may be several bytes of UTF-8. An empty text falls back to the point, and
    // \xFF, which can't start a sequence, is kept as a single byte.
    const struct {
        std::string_view given, kept;
    } cases[] = {{",;", ","},
                 {"", "."},
                 {"\xD9\xAB!", "\xD9\xAB"},
                 {"\xFF,", "\xFF"},
                 {"\xE2\x80", "\xE2\x80"}}; // a sequence cut short keeps what there is
    for (const auto& c : cases) EXPECT_EQ(NumberFormat(c.given).Separator(), c.kept) << c.given;
    EXPECT_EQ(NumberFormat().Separator(), ".");
    EXPECT_EQ(NumberFormat().SignificantDigits(), 3);
}

TEST(WindowSetting, KeepsOneCharacterAndIsWhatTheWindowFormatsWith)
{
    SetDecimalSeparator(",;");
    EXPECT_EQ(DecimalSeparator(), ",");
    EXPECT_EQ(WindowNumberFormat(), NumberFormat(","));
    SetDecimalSeparator("");
    EXPECT_EQ(DecimalSeparator(), ".");
    SetDecimalSeparator("\xD9\xAB!");
    EXPECT_EQ(DecimalSeparator(), "\xD9\xAB");
    EXPECT_EQ(WindowNumberFormat().Separator(), "\xD9\xAB");
    // A view of the setting itself may set it again.
    SetDecimalSeparator(DecimalSeparator());
    EXPECT_EQ(DecimalSeparator(), "\xD9\xAB");
    // Puts the point back for whatever runs next in the same process. The checks above are EXPECT
    // and not ASSERT, so a failed one still reaches this line.
    SetDecimalSeparator(".");
}

// The comma is set throughout, yet a call without a format must print the point; only passing
// WindowNumberFormat() brings the setting in.
TEST(WindowSetting, FormattingWithAValueIgnoresIt)
{
    SetDecimalSeparator(",");
    EXPECT_EQ(FormatSig(Opaque(12.345_x)), "12.35");
    EXPECT_EQ(FormatSig(Opaque(12.345_x), WindowNumberFormat()), "12,35");
    SetDecimalSeparator(".");
}

// FormatDecimals takes only the integer digits of the layout; it must agree
// with the full layout on every value, errors included.
TEST(Formatting, DecimalsUseTheIntegerDigitsOfTheFullLayout)
{
    std::mt19937_64 random(99);
    for (int i = 0; i < 50000; ++i) {
        // The top bit is forced on, so m lies from 1 up to 2 with a full 64-bit significand; the
        // next line spreads it over powers of two from -120 to 119.
        const Extended m = static_cast<Extended>(random() | (1ull << 63)) * 0x1p-63_x;
        Extended x = ScaleByTwoPower(m, static_cast<int>(random() % 240) - 120);
        if (random() & 1) x = -x;
        const int32_t d = static_cast<int32_t>(random() % 3);
        ASSERT_EQ(FormatDecimals(d, x), FormatFixedPadded(DigitLayout(x, 3).integerDigits, d, x))
            << std::hexfloat << x;
    }
    for (Extended x : {1e-4929_x, 1e-4930_x, 1e-4931_x, 3.4e-4932_x}) {
        bool layoutFails = false, decimalsFail = false;
        try {
            // The result is dropped: only whether the call throws is compared.
            DigitLayout(x, 3);
        } catch (const FloatError&) {
            layoutFails = true;
        }
        try {
            FormatDecimals(0, x);
        } catch (const FloatError&) {
            decimalsFail = true;
        }
        // The factor lifts x into the range of a double for the message; 1e-4930 shows as about
        // 1e-30 instead of zero.
        EXPECT_EQ(layoutFails, decimalsFail) << ApproxDouble(x * 1e4900_x);
    }
}

// The conversion written out digit by digit on the eighteen digits of the
// big-integer conversion, as a second opinion on the arithmetic rounding of
// FixedPointText.
std::string ReferenceFixedPoint(Extended x, int32_t precision, int32_t decimals)
{
    // The test draws precisions from 0 to 21, so both ends of this clamp are met.
    const int32_t p = std::clamp(precision, 2, 18);
    const DecimalDigits dd = detail::EighteenDigitsExact(x);
    std::string digits;
    int32_t e = 0;
    bool negative = false;
    if (dd.nonZero) {
        char all[18];
        dd.Write(all);
        e = dd.exponent;
        negative = dd.negative;
        // The digits stand for 0.ddd times 10^e, so e + decimals is how many of them are kept. For
        // 12.345 with two decimals, e is 2 and four digits stay: 1234, which the following 5
        // rounds up to 1235.
        const int64_t k0 = int64_t{e} + decimals;
        // The first digit lies more than one place beyond the last decimal, so it can't round up:
        // 0.004 with one decimal has e = -2 and k0 = -1, and becomes a plain zero.
        if (k0 < 0) {
            e = 0;
            negative = false;
        } else {
            const int k = static_cast<int>(std::min<int64_t>(k0, p));
            digits.assign(all, static_cast<size_t>(k));
            // k may be 0, and then the first digit alone decides: 0.5 without decimals becomes 1.
            // At k = 18 there is no further digit to look at.
            if (k < 18 && all[k] >= '5') {
                int i = k - 1;
                while (i >= 0 && digits[static_cast<size_t>(i)] == '9')
                    digits[static_cast<size_t>(i--)] = '0';
                if (i >= 0) {
                    ++digits[static_cast<size_t>(i)];
                } else {
                    // Each kept digit was a 9, or none was kept, so the carry makes a new leading
                    // digit. 9.96 with one decimal goes from 99 and e = 1 to 1 and e = 2, printed
                    // as 10.0.
                    digits = "1";
                    ++e;
                }
            }
            while (!digits.empty() && digits.back() == '0') digits.pop_back();
            // Nothing is left when no digit was kept and none was rounded up, as for -0.3 without
            // decimals; the sign goes with it.
            if (digits.empty()) negative = false;
        }
    }
    std::string out = negative ? "-" : "";
    // More integer digits than the precision allows: 123456 at precision 3 keeps 123 and has e =
    // 6, giving 1.23E5. The exponent is e - 1 because one digit now stands before the point.
    if (e > p && !digits.empty()) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        return out + "E" + std::to_string(e - 1);
    }
    size_t used = 0;
    if (e <= 0) {
        out += '0';
    } else {
        // Places past the kept digits are filled with zeros, since trailing zeros were stripped
        // above: 1000 is held as 1 with e = 4.
        for (int32_t i = 0; i < e; ++i)
            out += static_cast<size_t>(i) < digits.size() ? digits[static_cast<size_t>(i)] : '0';
        used = std::min(static_cast<size_t>(e), digits.size());
    }
    if (decimals > 0) {
        std::string places;
        // A negative e means zeros between the point and the first digit: 0.00873 has e = -2 and
        // gets two.
        if (e < 0) places.append(static_cast<size_t>(std::min(-e, decimals)), '0');
        places += digits.substr(used);
        places.resize(static_cast<size_t>(std::min(decimals, 18)), '0');
        out += "." + places;
    }
    return out;
}

TEST(Formatting, ConversionAgreesWithADigitByDigitReference)
{
    std::mt19937_64 random(2026);
    for (int i = 0; i < 40000; ++i) {
        const Extended m = static_cast<Extended>(random() | (1ull << 63)) * 0x1p-63_x;
        Extended x = ScaleByTwoPower(m, static_cast<int>(random() % 160) - 80);
        if (i % 4 == 0) x = NearestWhole(x * 1000) / 1000; // decimals near rounding ties
        if (random() & 1) x = -x;
        const int32_t precision = static_cast<int32_t>(random() % 22);
        const int32_t decimals = static_cast<int32_t>(random() % 19);
        ASSERT_EQ(FixedPointText(x, precision, decimals),
                  ReferenceFixedPoint(x, precision, decimals))
            << std::hexfloat << x << " P=" << precision << " D=" << decimals;
    }
}

TEST(SignificantDigits, FiveShiftsTheDecimals)
{
    const NumberFormat five(".", 5);
    // Two digits more than the usual three give two decimals more: 12.35 becomes 12.3450, and one
    // decimal asked for becomes three.
    EXPECT_EQ(FormatSig(Opaque(12.345_x), five), "12.3450");
    EXPECT_EQ(FormatDecimals(1, Opaque(0.5_x), five), "0.500");
    EXPECT_EQ(FormatSig(Opaque(12.345_x), NumberFormat(",", 5)), "12,3450");
}

TEST(SignificantDigits, StaysWithinZeroToTenDecimals)
{
    // 30 digits would ask for 27 decimals and are held at ten; -30 would ask for fewer than none
    // and is held at zero, where 0.5 rounds to 1.
    EXPECT_EQ(FormatDecimals(0, Opaque(0.5_x), NumberFormat(".", 30)), "0.5000000000");
    EXPECT_EQ(FormatDecimals(1, Opaque(0.5_x), NumberFormat(".", -30)), "1");
}

} // namespace
