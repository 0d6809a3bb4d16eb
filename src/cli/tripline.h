// One trip per line for the console front end: ten edit texts in, the
// window's results out, both separated by TAB.
#pragma once

#include <string>
#include <string_view>

#include "memorywindow.h"

namespace pivek {

// Fills the window's ten edit boxes from one input line (without its '\n'):
// a trailing '\r' is dropped, TAB separates the texts in the order of the
// window's rows, missing texts are empty, and every other byte, a TAB after
// the ninth included, belongs to a text.
void LoadTrip(std::string_view line, MemoryWindow& window);

// Runs one recalculation on a window as the program opens it with the given
// line's texts and appends the result line (with its '\n') to `out`: the nine
// label texts, the colours of the range and power lines ("-" where none was
// set) and the error message of a failed run (empty otherwise).
void EvaluateTrip(std::string_view line, MemoryWindow& window, std::string& out);

} // namespace pivek
