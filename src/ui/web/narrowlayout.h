// The window on a narrow screen (a phone) or a touch screen: one column made
// from the window's description. At the top, in a bar that stays in view
// while the page scrolls, the two summary lines (power, then range). Then
// each input takes three lines: its caption across the column (beside it, in
// the last column, the page's button that opens the caption's hint), a line
// for that hint, and the edit box with its unit beside it; a further unit on
// the caption's line in the window ("Nm/s" after the rated power's "W")
// stands after the unit. A line is left for what the page shows after the
// inputs. Then come the other labels of the result column, in the order in
// which they stand in the window, top to bottom and left to right. No window
// system is needed here.
#pragma once

#include <string_view>

#include "pivekform.h"

namespace pivek {

// A control's cell in the column's grid: lines and columns count from 1;
// `span` columns wide.
struct GridCell {
    int line;
    int column;
    int span;
    friend constexpr bool operator==(const GridCell&, const GridCell&) = default;
};

// The grid has four columns: the edit boxes in the first, their units in
// the second (and the third, where the input has no further unit), a
// further unit in the third, and in the last the page's buttons that open
// the captions' hints. A caption spans all but the last; everything else
// spans all four.
inline constexpr int kNarrowColumns = 4;

// The summary lines take the first lines, in the bar at the top.
inline constexpr int kNarrowSummaryLines = 2;
// Each input's lines: caption, hint, box.
inline constexpr int kNarrowLinesPerInput = 3;
// The line of the first input's caption.
inline constexpr int kNarrowFirstInputLine = kNarrowSummaryLines + 1;
// The line after the inputs, which no control takes: the page puts there
// what follows the inputs.
inline constexpr int kNarrowAfterInputsLine =
    kNarrowFirstInputLine + kNarrowLinesPerInput * kEditCount;

// Whether the control that stands for `link` is a summary line, shown in the
// bar at the top.
bool InSummaryBar(ControlLink link);

// The cell of the control that stands for `link`.
GridCell NarrowCell(ControlLink link);

// The cell of the control named `name`; line 0 when the window has none.
GridCell NarrowCell(std::string_view name);

} // namespace pivek
