#include "chartaxis.h"

#include <algorithm>

#include "powersoften.h"
#include "utilmath.h"

namespace pivek::plan {

namespace {

// Spans below this are drawn as no span at all: an axis of 0 to 1.
constexpr Extended kLeastSpan = 1e-4900_x;
// About this many steps from the lowest to the highest value.
constexpr Extended kSteps = 5.0_x;
// Tick texts keep at most this many digits before or after the separator.
constexpr int kMostPlainDigits = 9;

// A quotient that should be a whole number may miss it in its last bits
// (the step is a rounded power of ten): within this of one, it is that one.
constexpr Extended kWholeSlack = 1e-9_x;

Extended SnappedFloor(Extended q)
{
    const Extended whole = NearestWhole(q);
    return AbsoluteValue(Sub(q, whole)) <= kWholeSlack ? whole : FloorOf(q);
}

Extended SnappedCeiling(Extended q)
{
    const Extended whole = NearestWhole(q);
    return AbsoluteValue(Sub(q, whole)) <= kWholeSlack ? whole : -FloorOf(-q);
}

} // namespace

AxisScale RoundScale(Extended least, Extended greatest)
{
    least = std::min(least, Extended(0));
    greatest = std::max(greatest, Extended(0));
    const Extended span = Sub(greatest, least);
    if (span < kLeastSpan) return AxisScale{2, -1, 0.2_x, 0, 5};

    // The raw step, span / 5, rounded up to 1, 2 or 5 times its power of ten
    // (each power the extended value nearest to it).
    const Extended raw = Div(span, kSteps);
    int32_t exponent = DecimalExponent(raw);
    const Extended unit = NearestTenPower(exponent);
    int32_t digit = 1;
    if (raw <= unit) {
        digit = 1;
    } else if (raw <= Mul(2.0_x, unit)) {
        digit = 2;
    } else if (raw <= Mul(5.0_x, unit)) {
        digit = 5;
    } else {
        exponent += 1;
    }
    AxisScale scale;
    scale.stepDigit = digit;
    scale.stepExponent = exponent;
    scale.step = Mul(Extended(digit), NearestTenPower(exponent));
    scale.first = static_cast<int64_t>(SnappedFloor(Div(least, scale.step)));
    scale.last = static_cast<int64_t>(SnappedCeiling(Div(greatest, scale.step)));
    if (scale.first == scale.last) ++scale.last;
    return scale;
}

Extended ScaleFraction(const AxisScale& scale, Extended value)
{
    const Extended steps = Extended(scale.last - scale.first);
    return Div(Sub(Div(value, scale.step), Extended(scale.first)), steps);
}

std::string TickText(const AxisScale& scale, int64_t multiple, std::string_view separator)
{
    int64_t digits = multiple * scale.stepDigit;
    int64_t exponent = scale.stepExponent;
    if (digits == 0) return "0";
    while (digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    std::string text;
    if (digits < 0) text = "-";
    const std::string figures = std::to_string(digits < 0 ? -digits : digits);
    const int64_t count = static_cast<int64_t>(figures.size());
    if (exponent >= 0 && count + exponent <= kMostPlainDigits) {
        text += figures;
        text.append(static_cast<size_t>(exponent), '0');
    } else if (exponent < 0 && -exponent <= kMostPlainDigits) {
        const int64_t decimals = -exponent;
        const int64_t whole = count - decimals;
        text += whole > 0 ? figures.substr(0, static_cast<size_t>(whole)) : "0";
        text += separator;
        if (whole < 0) text.append(static_cast<size_t>(-whole), '0');
        text += figures.substr(static_cast<size_t>(std::max<int64_t>(whole, 0)));
    } else {
        text += figures[0];
        if (count > 1) {
            text += separator;
            text += figures.substr(1);
        }
        text += 'E';
        text += std::to_string(exponent + count - 1);
    }
    return text;
}

} // namespace pivek::plan
