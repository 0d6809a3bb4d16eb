// Reading typed numbers and writing numbers for display: the reading is
// implemented in parsenumber.cpp, the writing in formatnumber.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "extended.h"

namespace pivek {

// ---- reading ---------------------------------------------------------------

// The number a typed text denotes. The first comma counts as a decimal point.
// Valid: leading blanks, an optional sign, digits (possibly none), an optional
// point with digits, an optional exponent with at least one digit, nothing
// after. Any other text gives +0 silently. A value beyond the extended range
// raises the overflow error; one below it gives 0 (or a subnormal) silently.
Extended ParseNumber(std::string_view text);

// ---- writing ---------------------------------------------------------------

// How displayed numbers are written, as a value that travels with each call:
// the decimal separator, one character (UTF-8 encoded), and SignificantDigits,
// which shifts the count of decimals of every displayed number by
// SignificantDigits - 3 (clamped into 0 to 10 decimals when it is not 3).
// This program always writes with 3; the default is the point and 3.
class NumberFormat {
  public:
    constexpr NumberFormat() = default;
    // Keeps the first character of `separator`: "." for an empty text, and a
    // byte that cannot begin a UTF-8 sequence as a character of its own.
    explicit NumberFormat(std::string_view separator, int32_t significantDigits = 3);

    std::string_view Separator() const { return {separator_, length_}; }
    int32_t SignificantDigits() const { return significantDigits_; }

    friend bool operator==(const NumberFormat& a, const NumberFormat& b)
    {
        return a.Separator() == b.Separator() && a.significantDigits_ == b.significantDigits_;
    }

  private:
    char separator_[4] = {'.', 0, 0, 0};
    uint8_t length_ = 1;
    int32_t significantDigits_ = 3;
};

// The window's setting: the decimal separator of the user's regional
// settings, which the window reads at start-up and again when they change,
// with SignificantDigits 3. Only the window's recalculation reads it
// (Calculate without a format); everything else is handed its NumberFormat.
// "." until set; an empty text sets "."; of a longer text only the first
// character is kept.
void SetDecimalSeparator(std::string_view separator);
const std::string& DecimalSeparator();
const NumberFormat& WindowNumberFormat();

// The length in bytes of the UTF-8 sequence that begins with byte `lead`:
// 1 for ASCII, 2 to 4 by the lead byte's high bits (110xxxxx, 1110xxxx,
// 11110xxx), 0 for a byte that cannot begin one (10xxxxxx, 11111xxx).
constexpr size_t Utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if (lead < 0xC0) return 0;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    return 0;
}

struct Layout {
    int32_t integerDigits;
    int32_t decimals;
};

// How many integer digits and decimals x needs for `significant` significant
// digits (1 to 17; the program passes 3), trailing zeros dropped.
Layout DigitLayout(Extended x, int32_t significant);

// x in fixed-point form with the given decimals (shifted by the format's
// SignificantDigits), padded on the left with blanks to the width the layout
// promises.
std::string FormatFixedPadded(int32_t integerDigits, int32_t decimals, Extended x,
                              const NumberFormat& format = {});

// x with three or four significant digits (all integer digits from 1000 on);
// "0" below 1e-5 in magnitude.
std::string FormatSig(Extended x, const NumberFormat& format = {});

// x with the given count of decimals (0 to 18).
std::string FormatDecimals(int32_t decimals, Extended x, const NumberFormat& format = {});

// The fixed-point conversion: x rounded half away from zero on its eighteen
// significant digits to `decimals` decimals and at most `precision` digits,
// written in fixed form, or in scientific form when the integer part has
// more digits than the precision; with the format's separator (its
// SignificantDigits play no part here).
std::string FixedPointText(Extended x, int32_t precision, int32_t decimals,
                           const NumberFormat& format = {});

} // namespace pivek
