#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "decimaldigits.h"
#include "utilmath.h"
#include "utilstr.h"

namespace {

std::string& SeparatorSetting()
{
    static std::string separator = ".";
    return separator;
}

// Magnitudes below these are written as zero (the extended values nearest to
// the decimal numbers; the tests are strict).
constexpr Extended kZeroThreshold = 1e-15L;
constexpr Extended kSigZeroThreshold = 1e-5L;

// Length in bytes of the UTF-8 character that starts with byte c.
size_t Utf8Length(unsigned char c)
{
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

} // namespace

void SetDecimalSeparator(std::string_view separator)
{
    if (separator.empty()) separator = ".";
    const size_t len = std::min(Utf8Length(static_cast<unsigned char>(separator[0])),
                                separator.size());
    // A fresh string: the argument may be a view of the setting itself.
    SeparatorSetting() = std::string(separator.substr(0, len));
}

const std::string& DecimalSeparator()
{
    return SeparatorSetting();
}

namespace {

// The layout as the decimal exponent alone decides it: integer digits and
// decimals before trailing zeros are dropped.
Layout RawLayout(int32_t c, int32_t significant)
{
    if (c >= significant) return {c + 1, 0};
    return c < 0 ? Layout{0, significant - c - 1} : Layout{c + 1, significant - c};
}

} // namespace

Layout DigitLayout(Extended x, int32_t significant)
{
    const Extended a = x == 0 ? 0.5L : std::fabs(x);
    const int32_t c = DecimalExponent(a);
    Layout layout = RawLayout(c, significant);
    if (c >= significant) return layout;

    // e carries one guard digit beyond the decimals, rounded to nearest; the
    // first division drops it, and each further zero at the end of the shown
    // (truncated) digits drops a decimal.
    const Extended e = std::rint(Mul(a, TenPowerOfWhole(layout.decimals + 1)));
    if (e < 9.2e18L) {
        int64_t digits = static_cast<int64_t>(e);
        while (digits >= 1) {
            digits /= 10;
            if (digits % 10 != 0 || digits == 0) break;
            --layout.decimals;
        }
    } else {
        // Only reached when the decimal exponent is far off; kept exact anyway.
        Extended digits = e;
        while (digits >= 1) {
            digits = std::trunc(digits / 10);
            if (std::fmod(digits, 10.0L) != 0 || digits == 0) break;
            --layout.decimals;
        }
    }
    if (c >= 0 && layout.decimals < 0) layout.decimals = 0;
    return layout;
}

namespace {

// The longest text of the conversion: a sign, eighteen integer digits, a
// separator of up to four bytes and eighteen decimals (the scientific form is
// shorter, since it is used once the integer part would exceed the precision).
constexpr size_t kMaxConverted = 1 + 18 + 4 + 18;

constexpr uint64_t kPowerOfTen[19] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull,
    100000000ull, 1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull,
    10000000000000ull, 100000000000000ull, 1000000000000000ull, 10000000000000000ull,
    100000000000000000ull, 1000000000000000000ull};

// The conversion into `out`, which holds kMaxConverted bytes; returns the length.
size_t WriteFixedPoint(char* out, Extended x, int32_t precision, int32_t decimals)
{
    const int32_t p = std::clamp(precision, 2, 18);
    const int32_t d = std::max(decimals, 0);
    const DecimalDigits dd = EighteenDigits(x);

    // The retained digits, rounded half away from zero at the first digit
    // dropped, trailing zeros removed.
    char kept[18];
    int32_t count = 0;
    int32_t exponent = 0;
    bool negative = false;
    if (dd.nonZero) {
        exponent = dd.exponent;
        negative = dd.negative;
        const int64_t k = static_cast<int64_t>(exponent) + d;
        if (k < 0) {
            exponent = 0;
            negative = false;
        } else {
            count = static_cast<int32_t>(std::min<int64_t>(k, p));
            uint64_t retained = dd.significand;
            if (count < 18) {
                const uint64_t dropped = kPowerOfTen[18 - count];
                const uint64_t rest = retained % dropped;
                retained /= dropped;
                if (rest >= dropped / 2) ++retained; // the first digit dropped is 5 or more
                if (retained == kPowerOfTen[count]) { // carried into a new leading digit
                    retained = 1;
                    count = 1;
                    ++exponent;
                }
            }
            while (count > 0 && retained % 10 == 0) {
                retained /= 10;
                --count;
            }
            for (int32_t i = count - 1; i >= 0; --i) {
                kept[i] = static_cast<char>('0' + retained % 10);
                retained /= 10;
            }
            if (count == 0) negative = false;
        }
    }

    const std::string& sep = DecimalSeparator();
    char* w = out;
    auto putSeparator = [&] { w = std::copy(sep.begin(), sep.end(), w); };
    if (negative) *w++ = '-';
    if (exponent > p && count > 0) {
        *w++ = kept[0];
        if (count > 1) {
            putSeparator();
            w = std::copy(kept + 1, kept + count, w);
        }
        *w++ = 'E';
        const std::string power = std::to_string(exponent - 1);
        w = std::copy(power.begin(), power.end(), w);
        return static_cast<size_t>(w - out);
    }
    int32_t used = 0;
    if (exponent <= 0) {
        *w++ = '0';
    } else { // at most 18 integer digits here
        for (int32_t i = 0; i < exponent; ++i) *w++ = i < count ? kept[i] : '0';
        used = std::min(exponent, count);
    }
    if (d > 0) {
        const int32_t places = std::min(d, 18);
        putSeparator();
        int32_t written = 0;
        if (exponent < 0) {
            const int32_t zeros =
                static_cast<int32_t>(std::min<int64_t>(-static_cast<int64_t>(exponent), places));
            w = std::fill_n(w, zeros, '0');
            written = zeros;
        }
        for (; used < count && written < places; ++used, ++written) *w++ = kept[used];
        w = std::fill_n(w, places - written, '0');
    }
    return static_cast<size_t>(w - out);
}

} // namespace

std::string FixedPointText(Extended x, int32_t precision, int32_t decimals)
{
    char text[kMaxConverted];
    return std::string(text, WriteFixedPoint(text, x, precision, decimals));
}

std::string FormatFixedPadded(int32_t integerDigits, int32_t decimals, Extended x)
{
    if (std::fabs(x) < kZeroThreshold) x = 0.0L;
    int32_t d = decimals;
    if (SignificantDigits != 3) d = ClampInt(0, 10, d + SignificantDigits - 3);
    char text[kMaxConverted];
    const size_t length = WriteFixedPoint(text, x, integerDigits + d, d);
    const int64_t width = d > 0 ? int64_t{integerDigits} + d + 1 : integerDigits;
    // The width counts characters; a separator of several bytes is one.
    int64_t chars = 0;
    for (size_t i = 0; i < length; ++i) chars += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    const size_t padding = width > chars ? static_cast<size_t>(width - chars) : 0;
    std::string result;
    result.reserve(padding + length);
    result.append(padding, ' ');
    result.append(text, length);
    return result;
}

std::string FormatSig(Extended x)
{
    if (std::fabs(x) < kSigZeroThreshold) return "0";
    const Layout layout = DigitLayout(x, 3);
    return FormatFixedPadded(layout.integerDigits, layout.decimals, x);
}

std::string FormatDecimals(int32_t decimals, Extended x)
{
    // Only the integer digits of the layout count here. They need no trailing
    // zeros dropped. The product the full layout forms, a * 10^(decimals + 1),
    // lies near 10^4 and can only fail where the power itself overflows, for
    // values near the bottom of the range: there it is still formed, for the
    // error it raises.
    const Extended a = x == 0 ? 0.5L : std::fabs(x);
    const int32_t c = DecimalExponent(a);
    const Layout layout = RawLayout(c, 3);
    if (c < -4000) Mul(a, TenPowerOfWhole(layout.decimals + 1));
    return FormatFixedPadded(layout.integerDigits, decimals, x);
}
