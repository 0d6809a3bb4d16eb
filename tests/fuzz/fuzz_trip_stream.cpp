// pivek-calc's loop from its input to its output, on in-memory streams that
// arrive in pieces and fail where the fuzzer says.
//
// Input: three bytes of settings, then the bytes of standard input.
//   byte 0: the size of the pieces the input arrives in (1 to 256);
//   byte 1: where the output fails, in steps of 64 bytes (255: never);
//   byte 2: where the input fails, in steps of 16 bytes (255: never).
//
// Checked, against a run on the whole input with nothing failing:
//   - that run ends with status 0, 2 or 3: 2 (UTF-16 or UTF-32 refused) with
//     no output and one message; otherwise one result line of twelve fields per input
//     line (after a UTF-8 byte order mark at the start), each the line that
//     EvaluateTrip gives, status 3 exactly when a line has more than ten
//     fields, with one message per such line (EvaluateTrip on a copy of each
//     line of its own, while pivek-calc's loop hands the calculation views of
//     its input buffer, which moves and is overwritten as the input arrives);
//   - the pieces the input arrives in change nothing;
//   - a failing output or input ends the run with status 1 and one message
//     more, naming standard output or standard input, and what was written
//     is the beginning of the whole output.

#include <cstdint>
#include <string>
#include <string_view>

#include "floatmode.h"
#include "fuzzcheck.h"
#include "memorystreams.h"
#include "tripline.h"
#include "tripstream.h"

using namespace pivek;

namespace {

struct Run {
    ExitStatus status;
    std::string out;
    std::string messages;
};

Run Convert(std::string_view input, size_t piece, size_t readFailsAt, size_t outputRoom)
{
    MemorySource in(input, piece, readFailsAt);
    MemorySink out(outputRoom);
    MemorySink messages;
    const ExitStatus status = ConvertTrips(in, out, messages);
    return {status, out.Bytes(), messages.Bytes()};
}

size_t CountLines(std::string_view text)
{
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

// The result lines the input's lines must give, and whether all are trips.
std::string Expected(std::string_view input, bool& allTrips, size_t& problems)
{
    if (input.starts_with("\xEF\xBB\xBF")) input.remove_prefix(3);
    std::string out;
    allTrips = true;
    problems = 0;
    while (!input.empty()) {
        const size_t end = input.find('\n');
        const std::string line(input.substr(0, end));
        if (!EvaluateTrip(line, TripOptions{}, out).empty()) {
            allTrips = false;
            ++problems;
        }
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    return out;
}

void CheckFailed(const Run& failed, const Run& whole, std::string_view stream,
                 std::string_view input)
{
    const std::string where = "input " + Quoted(input);
    if (failed.status != kExitReadOrWrite)
        FuzzFail("a failed " + std::string(stream) + " did not end with status 1", where);
    if (failed.out != std::string_view(whole.out).substr(0, failed.out.size()))
        FuzzFail("the output of a failed run is not the beginning of the whole output", where);
    const std::string last = "pivek-calc: standard " + std::string(stream) + ": ";
    const size_t at = failed.messages.rfind(last);
    if (at == std::string::npos || CountLines(failed.messages.substr(at)) != 1)
        FuzzFail("a failed run does not end its messages with one naming standard " +
                     std::string(stream),
                 Quoted(failed.messages) + " for " + where);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetExtendedFloatMode();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) return 0;
    const size_t piece = size_t{data[0]} + 1;
    const size_t outputRoom = data[1] == 255 ? MemorySink::kUnlimited : size_t{data[1]} * 64;
    const size_t readFailsAt = data[2] == 255 ? MemorySource::kNever : size_t{data[2]} * 16;
    const std::string_view input(reinterpret_cast<const char*>(data) + 3, size - 3);
    const std::string where = "input " + Quoted(input);

    const Run whole =
        Convert(input, MemorySource::kNever, MemorySource::kNever, MemorySink::kUnlimited);
    if (whole.status == kExitUnusable) {
        if (!whole.out.empty() || CountLines(whole.messages) != 1 ||
            (whole.messages.find("UTF-16") == std::string::npos &&
             whole.messages.find("UTF-32") == std::string::npos)) {
            FuzzFail("refused input gave output or not one message about UTF-16 or UTF-32", where);
        }
    } else {
        bool allTrips;
        size_t problems;
        if (whole.out != Expected(input, allTrips, problems))
            FuzzFail("the result lines are not those of the input lines", where);
        if (whole.status != (allTrips ? kExitDone : kExitNotAllTrips))
            FuzzFail("wrong exit status " + std::to_string(whole.status), where);
        if (CountLines(whole.messages) != problems)
            FuzzFail("not one message per line that is not a trip", where);
    }

    const Run inPieces = Convert(input, piece, MemorySource::kNever, MemorySink::kUnlimited);
    if (inPieces.status != whole.status || inPieces.out != whole.out ||
        inPieces.messages != whole.messages) {
        FuzzFail("reading the input in pieces of " + std::to_string(piece) + " changes the run",
                 where);
    }

    if (outputRoom < whole.out.size()) {
        CheckFailed(Convert(input, piece, MemorySource::kNever, outputRoom), whole, "output",
                    input);
    }
    if (readFailsAt <= input.size() && whole.status != kExitUnusable) {
        CheckFailed(Convert(input, piece, readFailsAt, MemorySink::kUnlimited), whole, "input",
                    input);
    }
    return 0;
}
