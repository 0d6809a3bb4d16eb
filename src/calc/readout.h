// The readout as a function of the model: the texts of the nine result lines
// and the colours of the range and power lines, with the thresholds that
// decide those colours.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "extended.h"
#include "formcontent.h"
#include "modelstate.h"
#include "utilstr.h"

namespace pivek {

// What a run wrote to one result label: its text, if the run wrote one, and
// its background colour, if the run set one. A label the run did not write
// keeps on the window what it showed before.
struct ReadoutLine {
    bool written = false;
    std::string text; // meaningful when `written`
    std::optional<NamedColour> colour;
};

// The nine result labels, indexed by ResultLabel (the order the readout
// writes them in; a colour is set before the text of the same label).
using ReadoutLines = std::array<ReadoutLine, kResultLabelCount>;

// The extended value nearest to 0.001 (slightly below it): J to kJ, m to km.
inline constexpr Extended kMilli = 0.001_x;

// The colour of the range line for a range s in metres: green above 50 000,
// yellow from 0 to 50 000, red below 0.
NamedColour RangeColour(Extended s);

// The colour of the power line for the ratio of required to rated power:
// green below 0.9, yellow up to 1.15, red above (each threshold the extended
// value nearest to the decimal number).
NamedColour PowerColour(Extended ratio);

// " (" + the share in whole per cent + " %)"
std::string PercentSuffix(Extended share, const NumberFormat& format);

// Writes the readout of `state` into `lines`: first every line is marked
// unwritten and uncoloured, then the labels are written in order. A
// FloatError ends it at the failing step; the lines written before keep
// their texts and colours.
void RunReadout(const ModelState& state, const NumberFormat& format, ReadoutLines& lines);

} // namespace pivek
