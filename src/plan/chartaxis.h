// A value axis of a chart with round ticks: the multiples of a step of 1, 2
// or 5 times a power of ten that span the values to show and 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "extended.h"

namespace pivek::plan {

struct AxisScale {
    int32_t stepDigit = 1;    // 1, 2 or 5
    int32_t stepExponent = 0; // the step is stepDigit * 10^stepExponent
    Extended step = 1;        // that step as an extended value
    int64_t first = 0;        // the lowest tick is first * step, at most 0
    int64_t last = 1;         // the highest tick is last * step, at least 0
};

// The scale for values from `least` to `greatest` (least <= greatest) and 0:
// about five steps. A span of (almost) nothing gives the ticks 0 to 1.
// Raises the overflow error for spans near the top of the extended range.
AxisScale RoundScale(Extended least, Extended greatest);

// Where `value` lies on the scale: 0 at the lowest tick, 1 at the highest.
Extended ScaleFraction(const AxisScale& scale, Extended value);

// The text of the tick `multiple` * step, exact, with `separator` before
// the decimals: "0", "20", "0,5", "1500"; beyond nine digits or nine decimals
// in the scientific form of displayed numbers, "2E12", "1,5E-20".
std::string TickText(const AxisScale& scale, int64_t multiple, std::string_view separator);

} // namespace pivek::plan
