// One trip per line for the console front end: ten edit texts in, the
// window's results out, both separated by TAB.
#pragma once

#include <string>
#include <string_view>

#include "memorywindow.h"
#include "model.h"
#include "planoptions.h"
#include "utilstr.h"

namespace pivek {

// How each trip line is answered: the format of the numbers, and the
// planner's options (planoptions.h).
struct TripOptions {
    NumberFormat format;
    PlanOptions plan;
};

// The number of TAB-separated fields of an input line (without its '\n'),
// after a trailing '\r' is dropped: the TABs plus one.
size_t FieldCount(std::string_view line);

// The error text of a line with more fields than the window has edit boxes,
// e.g. "Zu viele Felder: 11 statt 10".
std::string TooManyFields(size_t fields);

// The ten texts of one input line (without its '\n'): a trailing '\r' is
// dropped, TAB separates the texts in the order of the window's rows, missing
// texts are empty, and every other byte, a TAB after the ninth included,
// belongs to a text. The views point into `line`: nothing of the line is
// copied, so a line as long as the memory allows is held once.
TripTexts SplitTrip(std::string_view line);

// Fills the window's ten edit boxes with SplitTrip's texts.
void LoadTrip(std::string_view line, MemoryWindow& window);

// Runs one recalculation as on a window as the program opens it, with the
// given line's texts, and appends the result line (with its '\n') to `out`:
// the nine label texts (the opened window's placeholder where the run wrote
// none), the colours of the range and power lines ("-" where none was set)
// and the error message of a failed run (empty otherwise).
//
// With a sweep, one such line per swept value, each with that value's text
// in place of the swept field and, with the format's separator, as an extra
// first field. With a tour, three more fields at the end of each line: the
// arrival line's text, its colour ("-" where it has none) and the fastest
// speed's text (planfields.h).
//
// A line with more than ten fields is not a trip and is not calculated: its
// result lines hold the texts of the opened window, no colours, and
// TooManyFields as the error message (and as the text of both tour lines).
// Returns that message for such a line, an empty text for a trip.
std::string EvaluateTrip(std::string_view line, const TripOptions& options, std::string& out);

// Appends the result lines of a line that could not be answered, as many as
// EvaluateTrip writes for a line: the texts of the opened window, no
// colours, and `error` as the error message (and as the text of both tour
// lines); with a sweep each line begins with its value.
void AppendUnanswered(std::string_view error, const TripOptions& options, std::string& out);

} // namespace pivek
