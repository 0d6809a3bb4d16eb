// pivek-calc's work between its input and its output: trip lines in, result
// lines out, every read and write checked.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "bytestream.h"
#include "tripline.h"

namespace pivek {

// pivek-calc's exit statuses.
enum ExitStatus : int {
    kExitDone = 0,        // every line was a trip, and every result line was written
    kExitReadOrWrite = 1, // a read or a write failed; the program stopped at once
    kExitUnusable = 2,    // the command line or the input could not be used at all
    kExitNotAllTrips = 3, // every line was answered, but some were not trips
    kExitLineFailed = 4,  // the program itself failed on a line (out of memory, an
                          // internal error): its result line holds the message
};

// Where a message on standard error begins.
inline constexpr std::string_view kProgramName = "pivek-calc";

// Writes "pivek-calc: <what>: <reason>" and a line end to `messages`. A
// failed write of a message is not reported anywhere.
void Complain(ByteSink& messages, std::string_view what, std::string_view reason);

// What pivek-calc answers to each input line. ConvertTrips does the rest:
// reading, taking the input apart into lines, writing, messages and the exit
// status.
class LineAnswerer {
  public:
    virtual ~LineAnswerer() = default;
    // Appends the answer to one input line (without its '\n') to `out`, and
    // returns an empty text for a trip; for a line that is not a trip, why not
    // (its answer says so too). `line` lies in ConvertTrips' input buffer and
    // is the answerer's to overwrite until it returns. An exception thrown
    // here is reported as the line's failure (AnswerFailure); what the call
    // appended is taken back first.
    virtual std::string Answer(std::string_view line, std::string& out) = 0;
    // Appends the answer to a line that could not be answered; `error` says
    // why.
    virtual void AnswerFailure(std::string_view error, std::string& out) = 0;
};

// The result lines of each trip (EvaluateTrip with the given options); a
// line that could not be answered gets as many lines with the texts of the
// opened window and the error (AppendUnanswered).
class TripAnswerer : public LineAnswerer {
  public:
    explicit TripAnswerer(TripOptions options = {}) : options_(std::move(options)) {}

    std::string Answer(std::string_view line, std::string& out) override
    {
        return EvaluateTrip(line, options_, out);
    }
    void AnswerFailure(std::string_view error, std::string& out) override
    {
        AppendUnanswered(error, options_, out);
    }

  private:
    TripOptions options_;
};

// Reads lines from `in` until it ends and writes the answers to `out`.
//
// The input is UTF-8. Whether it is, is decided from its first block (the
// first 64 KiB, or all of a shorter input): a UTF-8 byte order mark at its
// start is skipped; input with the byte order mark of UTF-16 or UTF-32, or
// whose first block is wide text (a quarter of its bytes NUL, or NULs in what
// is not UTF-8), is refused as UTF-16 or UTF-32 text before anything is
// written. A line that is not a trip gets its error in its result lines and a
// message with its line number on `messages`; the lines after it go on. So
// does a line on which the program itself fails (an exception, a line longer
// than the memory holds), which ends the run with status 4.
//
// A failed read or write ends the work at once with a message. Results are
// written in pieces of about 64 KiB, the last when the input has ended.
// Returns the exit status.
ExitStatus ConvertTrips(ByteSource& in, ByteSink& out, ByteSink& messages, LineAnswerer& answerer);
// The same with a TripAnswerer of the given options.
ExitStatus ConvertTrips(ByteSource& in, ByteSink& out, ByteSink& messages,
                        const TripOptions& options = {});

} // namespace pivek
