// One trip per line for the console front end: ten edit texts in, the
// window's results out, both separated by TAB.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "memorywindow.h"

namespace pivek {

// The number of TAB-separated fields of an input line (without its '\n'),
// after a trailing '\r' is dropped: the TABs plus one.
size_t FieldCount(std::string_view line);

// The error text of a line with more fields than the window has edit boxes,
// e.g. "Zu viele Felder: 11 statt 10".
std::string TooManyFields(size_t fields);

// Fills the window's ten edit boxes from one input line (without its '\n'):
// a trailing '\r' is dropped, TAB separates the texts in the order of the
// window's rows, missing texts are empty, and every other byte, a TAB after
// the ninth included, belongs to a text.
void LoadTrip(std::string_view line, MemoryWindow& window);

// The window of one trip as pivek-calc reads it: its ten texts are views of
// the input line (LoadTrip's rules), each handed to the calculation once, so
// that a line as long as the memory allows is not copied while it is read.
// With `releaseCopied` the bytes of a long text go back to the system as they
// are copied (ReleaseCopiedBytes): the line must then be the caller's to
// overwrite. A text asked for a second time in one calculation is a fault of
// the program (std::logic_error), never a silently empty text.
class TripWindow : public MemoryWindow {
  public:
    explicit TripWindow(bool releaseCopied = false) : releaseCopied_(releaseCopied) {}

    // Takes the texts of `line` (without its '\n'), which must outlive the
    // calculation.
    void Load(std::string_view line);
    std::string EditText(EditId edit) override;

  private:
    bool releaseCopied_;
    std::array<std::string_view, kEditCount> texts_{};
    std::array<bool, kEditCount> taken_{};
};

// Runs one recalculation on a window as the program opens it with the given
// line's texts and appends the result line (with its '\n') to `out`: the nine
// label texts, the colours of the range and power lines ("-" where none was
// set) and the error message of a failed run (empty otherwise).
//
// A line with more than ten fields is not a trip and is not calculated: its
// result line holds the texts of the opened window, no colours, and
// TooManyFields as its error message. Returns that message for such a line,
// an empty text for a trip.
std::string EvaluateTrip(std::string_view line, MemoryWindow& window, std::string& out);
// The same on a TripWindow, which copies nothing of the line beforehand.
std::string EvaluateTrip(std::string_view line, TripWindow& window, std::string& out);

// Appends the result line of a line that could not be answered: the texts of
// the opened window, no colours, and `error` as its error message.
void AppendUnanswered(std::string_view error, std::string& out);

} // namespace pivek
