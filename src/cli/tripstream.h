// pivek-calc's work between its input and its output: trip lines in, result
// lines out, every read and write checked.
#pragma once

#include <string_view>

#include "bytestream.h"
#include "tripline.h"

namespace pivek {

// pivek-calc's exit statuses.
enum ExitStatus : int {
    kExitDone = 0,        // every line was a trip, and every result line was written
    kExitReadOrWrite = 1, // a read or a write failed; the program stopped at once
    kExitUnusable = 2,    // the command line or the input could not be used at all
    kExitNotAllTrips = 3, // every line was answered, but some were not trips
};

// Where a message on standard error begins.
inline constexpr std::string_view kProgramName = "pivek-calc";

// Writes "pivek-calc: <what>: <reason>" and a line end to `messages`. A
// failed write of a message is not reported anywhere.
void Complain(ByteSink& messages, std::string_view what, std::string_view reason);

// Reads trips from `in` until it ends and writes the result lines of each
// input line to `out` (EvaluateTrip with `options`).
//
// The input is UTF-8: a byte order mark at its start is skipped; input that
// starts as UTF-16 (with its byte order mark, or as text with a NUL beside
// every character) is refused before anything is written. A line that is not
// a trip (more than ten fields) gets its error in its result line and a
// message with its line number on `messages`; the lines after it go on.
//
// A failed read or write ends the work at once with a message. Results are
// written in pieces of about 64 KiB, the last when the input has ended.
// Returns the exit status.
ExitStatus ConvertTrips(ByteSource& in, ByteSink& out, ByteSink& messages,
                        const TripOptions& options = {});

} // namespace pivek
