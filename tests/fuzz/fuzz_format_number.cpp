// FormatSig and FormatDecimals on arbitrary finite extended values.
//
// Input: ten bytes of an 80-bit extended value (little-endian: 64-bit
// significand, then sign and 15-bit exponent), one byte choosing the count of
// decimals (0 to 18) and one choosing the decimal separator (".", "," or the
// two-byte middle dot). Missing bytes count as zero.
//
// Of the bit patterns only those that arithmetic can produce are used: the
// all-ones exponent (infinities, NaNs) is skipped, and the explicit integer bit
// is set for normal exponents and cleared for the zero exponent (the x87's
// unnormals and pseudo-denormals are never the result of an operation).
//
// Checked for every text:
//   - it consists of blanks, an optional "-", digits, optionally the
//     separator with digits, optionally "E" with digits, nothing else;
//   - it is never a negative zero ("-0", "-0.0");
//   - the blanks in front fill it up to the width of the layout exactly
//     (integer digits + decimals + 1 for the separator), no more;
//   - in fixed form it has exactly the asked-for decimals; in scientific form
//     one leading digit that is not zero and no trailing zero after the
//     separator;
//   - read back, it lies within half a unit of its last place of the value
//     (half a unit of the decimals, or of the precision when that is what cut
//     the digits, plus the error of eighteen significant digits);
//   - FormatSig answers "0" below 1e-5 in magnitude and equals FormatDecimals
//     with the decimals of the layout otherwise;
//   - only FormatDecimals of a value near the bottom of the extended range may
//     fail, and then only with the overflow error.

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "extended.h"
#include "extendedtesting.h"
#include "floatmode.h"
#include "fuzzcheck.h"
#include "utilstr.h"

using namespace pivek;

namespace {

constexpr std::string_view kSeparators[] = {".", ",", "\xC2\xB7"};

std::string Describe(const char* function, int32_t decimals, Extended x, std::string_view text)
{
    char buf[160];
    if (decimals >= 0) {
        std::snprintf(buf, sizeof buf, "%s(%d, %.21Lg [%La])", function, decimals,
                      ToHostLongDouble(x), ToHostLongDouble(x));
    } else {
        std::snprintf(buf, sizeof buf, "%s(%.21Lg [%La])", function, ToHostLongDouble(x),
                      ToHostLongDouble(x));
    }
    return std::string(buf) + " = " + Quoted(text) + " with separator " +
           Quoted(DecimalSeparator());
}

Extended PowerOfTenForBound(int32_t k)
{
    return FromHostLongDouble(powl(10.0L, static_cast<long double>(k)));
}

// The checks common to both functions, for a text written with `integerDigits`
// and `decimals` as FormatFixedPadded received them.
void CheckText(const char* function, int32_t shownDecimals, Extended x, const std::string& text,
               int32_t integerDigits, int32_t decimals)
{
    const std::string_view sep = DecimalSeparator();
    const std::string what = Describe(function, shownDecimals, x, text);

    NumberText t;
    const std::string formError = ReadNumberText(text, sep, t);
    if (!formError.empty()) FuzzFail("text is not a displayed number: " + formError, what);
    if (t.negative && t.AllDigitsZero()) FuzzFail("negative zero in a displayed number", what);
    if (HasNegativeZero(text, sep)) FuzzFail("negative zero in a displayed number", what);

    const int64_t width = decimals > 0 ? int64_t{integerDigits} + decimals + 1 : integerDigits;
    const int64_t unpadded = static_cast<int64_t>(t.characters - t.blanks);
    const int64_t expectedBlanks = width > unpadded ? width - unpadded : 0;
    if (static_cast<int64_t>(t.blanks) != expectedBlanks) {
        FuzzFail("padding does not fill the layout width (" + std::to_string(width) + ") exactly",
                 what);
    }

    if (t.scientific) {
        if (t.integerDigits.size() != 1 || t.integerDigits[0] == '0') {
            FuzzFail("scientific form must start with one non-zero digit", what);
        }
        if (!t.fractionDigits.empty() && t.fractionDigits.back() == '0') {
            FuzzFail("scientific form keeps a trailing zero", what);
        }
        if (t.negativeExponent || (t.exponentDigits.size() > 1 && t.exponentDigits[0] == '0')) {
            FuzzFail("scientific exponent with a sign or a leading zero", what);
        }
    } else {
        if (t.integerDigits.size() > 1 && t.integerDigits[0] == '0') {
            FuzzFail("fixed form with a leading zero", what);
        }
        if (static_cast<int64_t>(t.fractionDigits.size()) != (decimals > 0 ? decimals : 0)) {
            FuzzFail("fixed form does not have the asked-for decimals (" +
                         std::to_string(decimals) + ")",
                     what);
        }
    }

    // The value of the text, read by the C library.
    const std::string c = t.CNotation();
    errno = 0;
    const Extended shown = FromHostLongDouble(std::strtold(c.c_str(), nullptr));
    const Extended a = AbsoluteValue(x);
    if (a < 1e-15_x) {
        if (shown != 0) FuzzFail("a magnitude below 1e-15 must be written as zero", what);
        return;
    }
    if (IsInfinite(shown)) {
        // Rounded up past the largest finite value; only possible at the very top.
        if (a < 1e4932_x) FuzzFail("text reads back as an infinity", what);
        return;
    }
    if (shown != 0 && SignBit(shown) != SignBit(x)) {
        FuzzFail("text has the wrong sign", what);
    }
    const int32_t precision = std::clamp(integerDigits + decimals, 2, 18);
    const Extended halfDecimal = 0.5_x * PowerOfTenForBound(-std::max(decimals, 0));
    const Extended halfPrecision = 5.0_x * a * PowerOfTenForBound(-precision);
    const Extended bound =
        (std::max(halfDecimal, halfPrecision) + 6.0_x * a * 1e-18_x) * (1.0_x + 1e-9_x);
    if (!(AbsoluteValue(shown - x) <= bound)) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "text reads back %.6Lg away (bound %.6Lg)",
                      ToHostLongDouble(AbsoluteValue(shown - x)), ToHostLongDouble(bound));
        FuzzFail(buf, what);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetExtendedFloatMode(); // as the programs do at start
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint8_t bytes[12] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);

    uint64_t significand;
    std::memcpy(&significand, bytes, 8);
    const uint16_t signExponent = static_cast<uint16_t>(bytes[8] | bytes[9] << 8);
    const uint16_t exponent = signExponent & 0x7FFF;
    if (exponent == 0x7FFF) return -1; // infinities and NaNs: not an input, keep out of the corpus
    if (exponent == 0) {
        significand &= ~(uint64_t{1} << 63);
    } else {
        significand |= uint64_t{1} << 63;
    }
    const Extended x = Extended::FromBits(signExponent, significand);
    if (!IsFinite(x)) FuzzFail("the input value is not finite");

    const int32_t decimals = bytes[10] % 19;
    // The window's setting holds the separator, for the messages; the
    // functions are handed it as a value.
    SetDecimalSeparator(kSeparators[bytes[11] % 3]);
    const NumberFormat& format = WindowNumberFormat();

    // ---- FormatSig
    std::string sig;
    try {
        sig = FormatSig(x, format);
    } catch (const FloatError& e) {
        FuzzFail(std::string("FormatSig raised ") + e.what(), Describe("FormatSig", -1, x, ""));
    }
    if (AbsoluteValue(x) < 1e-5_x) {
        if (sig != "0")
            FuzzFail("FormatSig below 1e-5 must be \"0\"", Describe("FormatSig", -1, x, sig));
    } else {
        const Layout layout = DigitLayout(x, 3);
        CheckText("FormatSig", -1, x, sig, layout.integerDigits, layout.decimals);
        if (layout.decimals >= 0 && layout.decimals <= 18) {
            const std::string same = FormatDecimals(layout.decimals, x, format);
            if (same != sig) {
                FuzzFail("FormatSig differs from FormatDecimals with the layout's decimals (" +
                             Quoted(same) + ")",
                         Describe("FormatSig", -1, x, sig));
            }
        }
    }

    // ---- FormatDecimals
    std::string fixed;
    try {
        fixed = FormatDecimals(decimals, x, format);
    } catch (const FloatError& e) {
        // The layout needs 10^(decimals + 1) beyond the range only for
        // magnitudes of about 1e-4930 and below.
        if (e.kind() == FloatErrorKind::Overflow && x != 0 && AbsoluteValue(x) < 1e-4928_x)
            return 0;
        FuzzFail(std::string("FormatDecimals raised ") + e.what(),
                 Describe("FormatDecimals", decimals, x, ""));
    }
    const Layout layout = DigitLayout(x, 3);
    CheckText("FormatDecimals", decimals, x, fixed, layout.integerDigits, decimals);
    return 0;
}
