#include "utilstr.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "detail/decimaldigits.h"
#include "powersoften.h"
#include "utilmath.h"

namespace pivek {

namespace {

// The window's setting, and its separator as a text of its own.
struct WindowSetting {
    NumberFormat format;
    std::string separator = ".";
};

WindowSetting& TheWindowSetting()
{
    static WindowSetting setting;
    return setting;
}

// Magnitudes below these are written as zero (the extended values nearest to
// the decimal numbers; the tests are strict).
constexpr Extended kZeroThreshold = 1e-15_x;
constexpr Extended kSigZeroThreshold = 1e-5_x;

Extended Abs(Extended x)
{
    return x < 0 ? -x : x;
}

} // namespace

NumberFormat::NumberFormat(std::string_view separator, int32_t significantDigits)
    : significantDigits_(significantDigits)
{
    if (separator.empty()) separator = ".";
    // A byte that cannot begin a UTF-8 sequence is taken as a character of its own.
    const size_t lead = Utf8SequenceLength(static_cast<unsigned char>(separator[0]));
    length_ = static_cast<uint8_t>(std::min(lead == 0 ? 1 : lead, separator.size()));
    std::copy_n(separator.begin(), length_, separator_);
}

void SetDecimalSeparator(std::string_view separator)
{
    WindowSetting& setting = TheWindowSetting();
    // A fresh format first: the argument may be a view of the setting itself.
    setting.format = NumberFormat(separator);
    setting.separator.assign(setting.format.Separator());
}

const std::string& DecimalSeparator()
{
    return TheWindowSetting().separator;
}

const NumberFormat& WindowNumberFormat()
{
    return TheWindowSetting().format;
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
    const Extended a = x == 0 ? 0.5_x : Abs(x);
    const int32_t c = DecimalExponent(a);
    Layout layout = RawLayout(c, significant);
    if (c >= significant) return layout;

    // e carries one guard digit beyond the decimals, rounded to nearest; the
    // first division drops it, and each further zero at the end of the shown
    // (truncated) digits drops a decimal. a * 10^(decimals + 1) lies near
    // 10^(significant + 1) whatever the value, far below 2^63.
    const int64_t e =
        static_cast<int64_t>(NearestWhole(Mul(a, TenPowerOfWhole(layout.decimals + 1))));
    int64_t digits = e;
    while (digits >= 1) {
        digits /= 10;
        if (digits % 10 != 0 || digits == 0) break;
        --layout.decimals;
    }
    if (c >= 0 && layout.decimals < 0) layout.decimals = 0;
    return layout;
}

namespace {

// The longest text of the conversion: a sign, eighteen integer digits, a
// separator of up to four bytes and eighteen decimals (the scientific form is
// shorter, since it is used once the integer part would exceed the precision).
constexpr size_t kMaxConverted = 1 + 18 + 4 + 18;

// The digits the conversion keeps of x: its eighteen significant digits
// rounded half away from zero at the first digit dropped, trailing zeros
// removed. |x| ~ 0.kept[0] kept[1] ... * 10^exponent.
struct RetainedDigits {
    char kept[18];
    int32_t count = 0;
    int32_t exponent = 0;
    bool negative = false;
};

RetainedDigits RoundRetained(Extended x, int32_t precision, int32_t decimals)
{
    RetainedDigits r;
    const DecimalDigits dd = EighteenDigits(x);
    if (!dd.nonZero) return r;
    r.exponent = dd.exponent;
    r.negative = dd.negative;
    const int64_t k = static_cast<int64_t>(r.exponent) + decimals;
    if (k < 0) { // nothing left before the last decimal
        r.exponent = 0;
        r.negative = false;
        return r;
    }
    r.count = static_cast<int32_t>(std::min<int64_t>(k, precision));
    uint64_t retained = dd.significand;
    if (r.count < 18) {
        const uint64_t dropped = TenPowerU64(18 - r.count);
        const uint64_t rest = retained % dropped;
        retained /= dropped;
        if (rest >= dropped / 2) ++retained;    // the first digit dropped is 5 or more
        if (retained == TenPowerU64(r.count)) { // carried into a new leading digit
            retained = 1;
            r.count = 1;
            ++r.exponent;
        }
    }
    while (r.count > 0 && retained % 10 == 0) {
        retained /= 10;
        --r.count;
    }
    for (int32_t i = r.count - 1; i >= 0; --i) {
        r.kept[i] = static_cast<char>('0' + retained % 10);
        retained /= 10;
    }
    if (r.count == 0) r.negative = false;
    return r;
}

// The retained digits in fixed form, or in scientific form when the integer
// part would need more digits than the precision; into `out`, which holds
// kMaxConverted bytes. Returns the length.
size_t WriteRetained(char* out, const RetainedDigits& r, int32_t precision, int32_t decimals,
                     std::string_view sep)
{
    char* w = out;
    auto putSeparator = [&] { w = std::copy(sep.begin(), sep.end(), w); };
    if (r.negative) *w++ = '-';
    if (r.exponent > precision && r.count > 0) {
        *w++ = r.kept[0];
        if (r.count > 1) {
            putSeparator();
            w = std::copy(r.kept + 1, r.kept + r.count, w);
        }
        *w++ = 'E';
        const std::string power = std::to_string(r.exponent - 1);
        w = std::copy(power.begin(), power.end(), w);
        return static_cast<size_t>(w - out);
    }
    int32_t used = 0;
    if (r.exponent <= 0) {
        *w++ = '0';
    } else { // at most 18 integer digits here
        for (int32_t i = 0; i < r.exponent; ++i) *w++ = i < r.count ? r.kept[i] : '0';
        used = std::min(r.exponent, r.count);
    }
    if (decimals > 0) {
        const int32_t places = std::min(decimals, 18);
        putSeparator();
        int32_t written = 0;
        if (r.exponent < 0) {
            const int32_t zeros =
                static_cast<int32_t>(std::min<int64_t>(-static_cast<int64_t>(r.exponent), places));
            w = std::fill_n(w, zeros, '0');
            written = zeros;
        }
        for (; used < r.count && written < places; ++used, ++written) *w++ = r.kept[used];
        w = std::fill_n(w, places - written, '0');
    }
    return static_cast<size_t>(w - out);
}

// The fixed-point conversion with precision and decimals.
size_t WriteFixedPoint(char* out, Extended x, int32_t precision, int32_t decimals,
                       std::string_view sep)
{
    const int32_t p = std::clamp(precision, 2, 18);
    const int32_t d = std::max(decimals, 0);
    return WriteRetained(out, RoundRetained(x, p, d), p, d, sep);
}

} // namespace

std::string FixedPointText(Extended x, int32_t precision, int32_t decimals,
                           const NumberFormat& format)
{
    char text[kMaxConverted];
    return std::string(text, WriteFixedPoint(text, x, precision, decimals, format.Separator()));
}

std::string FormatFixedPadded(int32_t integerDigits, int32_t decimals, Extended x,
                              const NumberFormat& format)
{
    if (Abs(x) < kZeroThreshold) x = 0.0_x;
    int32_t d = decimals;
    const int32_t significant = format.SignificantDigits();
    if (significant != 3) d = ClampInt(0, 10, d + significant - 3);
    char text[kMaxConverted];
    const size_t length = WriteFixedPoint(text, x, integerDigits + d, d, format.Separator());
    const int64_t width = d > 0 ? int64_t{integerDigits} + d + 1 : integerDigits;
    // The width counts characters; a separator of several bytes is one.
    int64_t chars = 0;
    for (size_t i = 0; i < length; ++i)
        chars += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    const size_t padding = width > chars ? static_cast<size_t>(width - chars) : 0;
    std::string result;
    result.reserve(padding + length);
    result.append(padding, ' ');
    result.append(text, length);
    return result;
}

std::string FormatSig(Extended x, const NumberFormat& format)
{
    if (Abs(x) < kSigZeroThreshold) return "0";
    const Layout layout = DigitLayout(x, 3);
    return FormatFixedPadded(layout.integerDigits, layout.decimals, x, format);
}

std::string FormatDecimals(int32_t decimals, Extended x, const NumberFormat& format)
{
    // Only the integer digits of the layout count here. They need no trailing
    // zeros dropped. The product the full layout forms, a * 10^(decimals + 1),
    // lies near 10^4 and can only fail where the power itself overflows, for
    // values near the bottom of the range: there it is still formed, for the
    // error it raises.
    const Extended a = x == 0 ? 0.5_x : Abs(x);
    const int32_t c = DecimalExponent(a);
    const Layout layout = RawLayout(c, 3);
    if (c < -4000) Mul(a, TenPowerOfWhole(layout.decimals + 1));
    return FormatFixedPadded(layout.integerDigits, decimals, x, format);
}

} // namespace pivek
