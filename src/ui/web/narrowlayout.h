// The window on a screen narrower than itself (a phone): one column made
// from the window's description. Each input takes two lines, its caption
// across the column and below it the edit box with its unit beside it; then
// come the labels of the result column and the two summary lines, in the
// order in which they stand in the window, top to bottom and left to right.
// No window system is needed here.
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

// The grid has two columns: the edit boxes in the first, their units in the
// second; everything else spans both.
inline constexpr int kNarrowColumns = 2;

// The cell of the control that stands for `link`.
GridCell NarrowCell(ControlLink link);

// The cell of the control named `name`; line 0 when the window has none.
GridCell NarrowCell(std::string_view name);

} // namespace pivek
