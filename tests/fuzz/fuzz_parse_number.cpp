// ParseNumber on arbitrary bytes, as a user may type them into any box.
//
// The result must be finite, or the overflow error for a value beyond the
// extended range; no other error and never a NaN or an infinity. Besides,
// the value is compared with an independent reading: the text is checked
// against the grammar of typed numbers here, and a valid text is converted by
// the C library's strtold, which rounds correctly.
//   - an invalid text reads as +0;
//   - a mantissa without a non-zero digit reads as 0 with the typed sign;
//   - with at most 19 significant digits (accumulated exactly) the result is
//     the extended value nearest to the text, bit for bit, whatever the power
//     of ten: the scaling by it is worked out exactly;
//   - otherwise it lies within 2^-48 of it, relatively. Accumulating a long
//     digit string rounds once per digit (at most 2^-64 each) until the
//     mantissa reaches about 10^4900, so it may drift by up to about 2^-51.7;
//     anything further off is a fault.

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "extended.h"
#include "extendedtesting.h"
#include "floatmode.h"
#include "fuzzcheck.h"
#include "utilstr.h"

using namespace pivek;

namespace {

struct TypedNumber {
    bool valid = false;
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
    bool hasExponent = false;
    bool negativeExponent = false;
    std::string exponentDigits;
};

// The grammar of a typed number, read independently of the program: the
// first comma counts as a point; blanks (code 32 only), an optional sign, at
// least one more character, digits, an optional point with digits, an
// optional exponent letter with an optional sign and at least one digit, and
// the end of the text.
TypedNumber ReadTyped(std::string_view original)
{
    std::string text(original);
    const size_t comma = text.find(',');
    if (comma != std::string::npos) text[comma] = '.';

    TypedNumber t;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) t.negative = text[i++] == '-';
    if (i == n) return t;
    while (i < n && IsAsciiDigit(text[i])) t.integerDigits += text[i++];
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsAsciiDigit(text[i])) t.fractionDigits += text[i++];
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        t.hasExponent = true;
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) t.negativeExponent = text[i++] == '-';
        while (i < n && IsAsciiDigit(text[i])) t.exponentDigits += text[i++];
        if (t.exponentDigits.empty()) return t;
    }
    t.valid = i == n;
    return t;
}

std::string Describe(std::string_view text, Extended got, const char* expectation)
{
    char buf[160];
    std::snprintf(buf, sizeof buf, " gave %.21Lg (%s)", ToHostLongDouble(got), expectation);
    return "ParseNumber(" + Quoted(text) + ")" + buf;
}

bool SameBits(Extended a, Extended b)
{
    return a == b && SignBit(a) == SignBit(b);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetExtendedFloatMode(); // as the programs do at start
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    Extended got = 0;
    bool overflow = false;
    try {
        got = ParseNumber(text);
    } catch (const FloatError& e) {
        if (e.kind() != FloatErrorKind::Overflow) {
            FuzzFail("ParseNumber raised an error other than overflow",
                     Quoted(text) + " -> " + e.what());
        }
        overflow = true;
    }
    if (!overflow && !IsFinite(got)) {
        FuzzFail("ParseNumber returned a value that is not finite",
                 Describe(text, got, "NaN or infinity"));
    }

    const TypedNumber typed = ReadTyped(text);
    if (!typed.valid) {
        if (overflow)
            FuzzFail("ParseNumber overflowed on a text that is not a number", Quoted(text));
        if (!SameBits(got, 0.0_x))
            FuzzFail("a text that is not a number must read as +0",
                     Describe(text, got, "expected +0"));
        return 0;
    }

    const std::string digits = typed.integerDigits + typed.fractionDigits;
    const size_t firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        // No mantissa, or only zeros: zero with the typed sign, whatever the exponent.
        const Extended zero = typed.negative ? -0.0_x : 0.0_x;
        if (overflow || !SameBits(got, zero)) {
            FuzzFail("a number without a non-zero digit must read as a signed zero",
                     overflow ? Quoted(text) + " overflowed"
                              : Describe(text, got, "expected zero"));
        }
        return 0;
    }

    std::string c = typed.negative ? "-" : "";
    c += typed.integerDigits.empty() ? "0" : typed.integerDigits;
    if (!typed.fractionDigits.empty()) c += "." + typed.fractionDigits;
    if (typed.hasExponent) c += (typed.negativeExponent ? "e-" : "e") + typed.exponentDigits;
    errno = 0;
    const Extended reference = FromHostLongDouble(std::strtold(c.c_str(), nullptr));
    const bool referenceOverflow = IsInfinite(reference);

    // Near the top of the range the two readings may round to different
    // sides of the largest finite value.
    const Extended nearTop = std::numeric_limits<Extended>::max() * (1.0_x - 0x1p-48_x);
    if (overflow || referenceOverflow) {
        if (overflow && referenceOverflow) return 0;
        if (overflow && AbsoluteValue(reference) >= nearTop) return 0;
        if (referenceOverflow && AbsoluteValue(got) >= nearTop) return 0;
        FuzzFail(overflow ? "ParseNumber overflowed on a value inside the extended range"
                          : "ParseNumber returned a finite value for one beyond the extended range",
                 overflow ? Quoted(text) : Describe(text, got, "expected overflow"));
    }

    const size_t significant = digits.size() - firstNonZero;

    char ref[64];
    std::snprintf(ref, sizeof ref, "expected %.21Lg", ToHostLongDouble(reference));
    if (significant <= 19) {
        if (!SameBits(got, reference)) {
            FuzzFail("ParseNumber is not the nearest extended value", Describe(text, got, ref));
        }
        return 0;
    }
    const Extended tolerance =
        AbsoluteValue(reference) * 0x1p-48_x + 4 * std::numeric_limits<Extended>::denorm_min();
    if (SignBit(got) != SignBit(reference) || !(AbsoluteValue(got - reference) <= tolerance)) {
        FuzzFail("ParseNumber is too far from the value of the text", Describe(text, got, ref));
    }
    return 0;
}
