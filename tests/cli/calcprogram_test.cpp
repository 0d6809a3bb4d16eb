// pivek-calc from its command line to its last byte of output, on in-memory
// streams that can be read in small pieces and made to fail: what the user
// sees in each mishap, and the exit status.

#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "calcprogram.h"
#include "characterclasses.h"
#include "detail/roundedfunctions.h"
#include "memorystreams.h"
#include "planoptions.h"
#include "separatoroption.h"
#include "tripline.h"
#include "utf16text.h"

using namespace pivek;

namespace {

// Ten fields and no line end, 37 bytes in all. Other tests build on this form: appending a TAB
// makes an eleventh field, and replacing the last character, the wind "0", by "10" gives the trip
// behind kWindRange.
const std::string kTrip = "500\t250\t100\t0.5\t300\t20\t100\t0.75\t0.5\t0";
const std::string kRange = "Reichweite: 87.15 km";
const std::string kWindRange = "Reichweite: 55.87 km"; // the same trip against 10 km/h of wind

// Each copy gets its own line end, the last one too, so Lines(2, kTrip) is 76 bytes long.
std::string Lines(int count, const std::string& line)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\n";
    return text;
}

// Correct for ASCII alone: the high byte of each UTF-16 unit is taken to be zero. The braces build
// a string of exactly two characters, so the NUL is kept and does not end the text.
std::string Utf16LittleEndian(const std::string& ascii)
{
    std::string text;
    for (char c : ascii) text += std::string{c, '\0'};
    return text;
}

std::string Utf16BigEndian(const std::string& ascii)
{
    std::string text;
    for (char c : ascii) text += std::string{'\0', c};
    return text;
}

// An ASCII character fills the lowest of the four bytes, which comes first here and last in the
// big-endian form.
std::string Utf32LittleEndian(const std::string& ascii)
{
    std::string text;
    for (char c : ascii) text += std::string{c, '\0', '\0', '\0'};
    return text;
}

std::string Utf32BigEndian(const std::string& ascii)
{
    std::string text;
    for (char c : ascii) text += std::string{'\0', '\0', '\0', c};
    return text;
}

// Splits the output into lines and each line at its TABs. Empty fields are kept, so n TABs give n
// + 1 fields: "a\t\tb\n" becomes "a", "" and "b". Empty output gives no lines. A rest without a
// line end is not returned as a line but makes the test fail.
std::vector<std::vector<std::string>> Fields(const std::string& output)
{
    std::vector<std::vector<std::string>> lines;
    size_t begin = 0;
    // `begin` always stands just after the last line end found; once the loop is over it equals
    // the size of the output exactly when nothing follows that line end.
    for (size_t end; (end = output.find('\n', begin)) != std::string::npos; begin = end + 1) {
        std::vector<std::string> fields;
        const std::string line = output.substr(begin, end - begin);
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(line.substr(start, tab - start));
        // What follows the last TAB is a field as well, and for a line without a TAB it is the
        // whole line.
        fields.push_back(line.substr(start));
        lines.push_back(fields);
    }
    EXPECT_EQ(begin, output.size()) << "the output ends inside a line";
    return lines;
}

struct Outcome {
    ExitStatus status;
    std::string out;
    std::string errors;
};

// Runs the whole program once, by default with an input that arrives in one go and streams that do
// not fail. `piece` limits how much one read hands over, `readFailsAt` is the offset in the input
// at which reading fails, and `outputRoom` is the number of bytes standard output takes before it
// is full.
Outcome RunWith(const std::vector<std::string>& arguments, const std::string& input,
                size_t piece = MemorySource::kNever, size_t readFailsAt = MemorySource::kNever,
                size_t outputRoom = MemorySink::kUnlimited)
{
    MemorySource in(input, piece, readFailsAt);
    MemorySink out(outputRoom);
    // Not limited by `outputRoom`, so the message about a full standard output can still be
    // recorded.
    MemorySink errors;
    const ExitStatus status = RunPivekCalc(arguments, ConsoleSettings{}, in, out, errors);
    return {status, out.Bytes(), errors.Bytes()};
}

// ---- the input as the user hands it over ---------------------------------

struct InputCase {
    const char* name;
    // A std::string and not a C string, since the UTF-16 and UTF-32 cases contain NUL bytes.
    std::string input;
    ExitStatus status;
    // The range field (the eighth) and the error field (the twelfth) of each
    // output line, in order.
    std::vector<std::pair<std::string, std::string>> lines;
    std::string message; // on standard error; empty: nothing at all
};

// The case's name, for test listings in place of its bytes.
void PrintTo(const InputCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::string kBom = "\xEF\xBB\xBF";
const std::string kUtf16Refused =
    "pivek-calc: standard input: the input is UTF-16 text; pivek-calc reads UTF-8 (or ASCII)\n";
const std::string kUtf32Refused =
    "pivek-calc: standard input: the input is UTF-32 text; pivek-calc reads UTF-8 (or ASCII)\n";
const std::string kPlaceholder = "Reichweite"; // the range line of a window never calculated
// printf '€\t1\n' | iconv -t UTF-16LE: no NUL beside the euro sign.
const std::string kEuroLineUtf16LittleEndian("\xAC\x20\t\0"
                                             "1\0\n\0",
                                             8);
// The literal is split before "1" because "\01" would be read as a single octal escape. The length
// is given because the constructor would otherwise stop at the first NUL.
const std::string kEuroLineUtf16BigEndian("\x20\xAC\0\t\0"
                                          "1\0\n",
                                          8);
// A trip whose battery text is three million zeros before "500": longer
// than any piece the input arrives in, and long enough to be copied in
// pieces.
const std::string kLongTrip = std::string(3'000'000, '0') + kTrip;

// A byte order mark is skipped at the very start and nowhere else: before the second trip it joins
// the battery text, and that line answers 0 km. UTF-16 and UTF-32 are refused with or without
// their marks, also when they begin after a plain ASCII line, and then no output line at all is
// expected. A lone NUL inside a text does not count as UTF-16. A line with too many fields gets
// the placeholder and an error, and the lines after it are still answered; fourteen TABs count as
// fifteen fields.
const std::vector<InputCase> kInputCases = {
    {"trips", Lines(2, kTrip), kExitDone, {{kRange, ""}, {kRange, ""}}, ""},
    {"empty_input", "", kExitDone, {}, ""},
    {"last_line_without_line_end", kTrip, kExitDone, {{kRange, ""}}, ""},
    {"crlf_line_ends",
     kTrip + "\r\n" + kTrip + "\r\n",
     kExitDone,
     {{kRange, ""}, {kRange, ""}},
     ""},
    {"utf8_byte_order_mark_is_skipped",
     kBom + Lines(2, kTrip),
     kExitDone,
     {{kRange, ""}, {kRange, ""}},
     ""},
    {"byte_order_mark_only", kBom, kExitDone, {}, ""},
    {"byte_order_mark_later_belongs_to_the_text",
     kTrip + "\n" + kBom + kTrip + "\n",
     kExitDone,
     {{kRange, ""}, {"Reichweite: 0 km", ""}},
     ""},
    {"utf16_little_endian_with_mark",
     "\xFF\xFE" + Utf16LittleEndian(Lines(2, kTrip)),
     kExitUnusable,
     {},
     kUtf16Refused},
    {"utf16_big_endian_with_mark",
     "\xFE\xFF" + Utf16BigEndian(Lines(2, kTrip)),
     kExitUnusable,
     {},
     kUtf16Refused},
    {"utf16_little_endian_without_mark",
     Utf16LittleEndian(Lines(2, kTrip)),
     kExitUnusable,
     {},
     kUtf16Refused},
    {"utf16_big_endian_without_mark", Utf16BigEndian(kTrip), kExitUnusable, {}, kUtf16Refused},
    {"utf16_one_short_line", Utf16LittleEndian("5\n"), kExitUnusable, {}, kUtf16Refused},
    {"utf16_little_endian_of_a_euro_sign",
     kEuroLineUtf16LittleEndian,
     kExitUnusable,
     {},
     kUtf16Refused},
    {"utf16_big_endian_of_a_euro_sign", kEuroLineUtf16BigEndian, kExitUnusable, {}, kUtf16Refused},
    {"utf16_of_euro_signs_alone",
     std::string("\xAC\x20\xAC\x20\xAC\x20\n\0", 8),
     kExitUnusable,
     {},
     kUtf16Refused},
    {"utf16_after_an_ascii_first_line",
     kTrip + "\n" + Utf16LittleEndian(Lines(2, kTrip)),
     kExitUnusable,
     {},
     kUtf16Refused},
    {"utf16_after_an_ascii_first_line_of_odd_length",
     "500\n" + Utf16LittleEndian(Lines(2, kTrip)),
     kExitUnusable,
     {},
     kUtf16Refused},
    {"utf32_little_endian_with_mark",
     std::string("\xFF\xFE\0\0", 4) + Utf32LittleEndian(Lines(2, kTrip)),
     kExitUnusable,
     {},
     kUtf32Refused},
    {"utf32_big_endian_with_mark",
     std::string("\0\0\xFE\xFF", 4) + Utf32BigEndian(Lines(2, kTrip)),
     kExitUnusable,
     {},
     kUtf32Refused},
    {"utf32_little_endian_without_mark",
     Utf32LittleEndian(Lines(2, kTrip)),
     kExitUnusable,
     {},
     kUtf32Refused},
    {"utf32_big_endian_without_mark", Utf32BigEndian(kTrip), kExitUnusable, {}, kUtf32Refused},
    {"utf32_one_short_line", Utf32LittleEndian("5\n"), kExitUnusable, {}, kUtf32Refused},
    {"a_nul_in_a_text_is_no_utf16",
     std::string("5\0\t250\n", 7),
     kExitDone,
     {{"Reichweite: 0 km", ""}},
     ""},
    {"eleventh_field_is_an_error_and_the_next_line_goes_on",
     kTrip + "\tx\n" + kTrip.substr(0, kTrip.size() - 1) + "10\n",
     kExitNotAllTrips,
     {{kPlaceholder, "Zu viele Felder: 11 statt 10"}, {kWindRange, ""}},
     "pivek-calc: standard input, line 1: Zu viele Felder: 11 statt 10\n"},
    {"empty_eleventh_field_after_a_trailing_tab",
     kTrip + "\n" + kTrip + "\t\r\n",
     kExitNotAllTrips,
     {{kRange, ""}, {kPlaceholder, "Zu viele Felder: 11 statt 10"}},
     "pivek-calc: standard input, line 2: Zu viele Felder: 11 statt 10\n"},
    {"many_fields_counted",
     "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n",
     kExitNotAllTrips,
     {{kPlaceholder, "Zu viele Felder: 15 statt 10"}},
     "pivek-calc: standard input, line 1: Zu viele Felder: 15 statt 10\n"},
    {"fewer_fields_are_empty_texts", "500\t250\n", kExitDone, {{"Reichweite: 0 km", ""}}, ""},
    {"a_line_of_three_million_bytes",
     kTrip + "\n" + kLongTrip + "\n" + kTrip + "\n",
     kExitDone,
     {{kRange, ""}, {kRange, ""}, {kRange, ""}},
     ""},
    {"a_long_line_of_eleven_fields",
     kLongTrip + "\t1\n" + kTrip,
     kExitNotAllTrips,
     {{kPlaceholder, "Zu viele Felder: 11 statt 10"}, {kRange, ""}},
     "pivek-calc: standard input, line 1: Zu viele Felder: 11 statt 10\n"},
    {"a_long_last_line_without_line_end", kLongTrip, kExitDone, {{kRange, ""}}, ""},
};
class Input : public testing::TestWithParam<InputCase> {};

TEST_P(Input, AnsweredLineByLineOrRefused)
{
    const InputCase& c = GetParam();
    // Whole, and a byte at a time: the pieces the input arrives in change
    // nothing.
    for (size_t piece : {MemorySource::kNever, size_t{1}, size_t{3}}) {
        // The expected result is the same for each piece size. Pieces of one and three bytes cut
        // byte order marks, CR LF pairs and multi-byte characters in two, which a reader that
        // looks at one piece at a time would get wrong.
        const Outcome run = RunWith({}, c.input, piece);
        SCOPED_TRACE("read in pieces of " + std::to_string(piece));
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.errors, c.message);
        const auto lines = Fields(run.out);
        // Has to end the test on a mismatch, because the loop below indexes both vectors with the
        // same `i`.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            // Nine result labels come first, then two fields for colours and last the error. The
            // range is therefore at index 7 and the error at index 11.
            ASSERT_EQ(lines[i].size(), 12u) << "line " << i + 1;
            EXPECT_EQ(lines[i][7], c.lines[i].first) << "line " << i + 1;
            EXPECT_EQ(lines[i][11], c.lines[i].second) << "line " << i + 1;
        }
    }
}

// The case names become part of the test names, so they must be unique and consist of letters,
// digits and underscores; a blank or a hyphen in a name would be rejected by GoogleTest.
INSTANTIATE_TEST_SUITE_P(PivekCalc, Input, testing::ValuesIn(kInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PivekCalc, ALineThatIsNotATripShowsTheOpenedWindowWithoutColours)
{
    const Outcome run = RunWith({}, kTrip + "\t1\n");
    // A window nobody has calculated in: its labels are what the refused line has to show, so the
    // expected text is taken from it instead of being spelled out here.
    MemoryWindow opened;
    std::string expected;
    for (ResultLabel id : kAllResultLabels) expected += opened.label(id) + "\t";
    // The two dashes fill the colour fields, which keeps the error in the twelfth field as for an
    // answered trip.
    expected += "-\t-\tZu viele Felder: 11 statt 10\n";
    EXPECT_EQ(run.out, expected);
}

// ---- reads and writes that fail --------------------------------------------

struct FailureCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    // An offset in bytes, not a count of reads. An offset equal to the size of the input lets
    // every byte through and fails where the end of the input would have been reported.
    size_t readFailsAt;
    size_t outputRoom;
    std::string message;
};

// The case's name, for test listings in place of its bytes.
void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

// 5000 lines of 38 bytes, 190000 bytes of input.
const std::string kManyTrips = Lines(5000, kTrip); // several pieces of output

// Each row makes one stream fail and leaves the other unlimited. A line of input is 38 bytes long,
// so a failure at 50 comes 12 bytes into the second line. The room of 300 bytes is for output so
// short that it is written in one last piece, which checks that the final write is looked at too.
// --help and --version have to report a full output just as the trips do.
const std::vector<FailureCase> kFailureCases = {
    {"output_full_at_once",
     {},
     Lines(100, kTrip),
     MemorySource::kNever,
     0,
     "pivek-calc: standard output: No space left on device\n"},
    {"output_full_after_some_results",
     {},
     kManyTrips,
     MemorySource::kNever,
     100000,
     "pivek-calc: standard output: No space left on device\n"},
    {"output_full_for_the_last_short_piece",
     {},
     Lines(3, kTrip),
     MemorySource::kNever,
     300,
     "pivek-calc: standard output: No space left on device\n"},
    {"input_fails_at_once",
     {},
     Lines(3, kTrip),
     0,
     MemorySink::kUnlimited,
     "pivek-calc: standard input: Input/output error\n"},
    {"input_fails_within_a_line",
     {},
     Lines(3, kTrip),
     50,
     MemorySink::kUnlimited,
     "pivek-calc: standard input: Input/output error\n"},
    {"input_fails_after_its_last_byte",
     {},
     Lines(3, kTrip),
     Lines(3, kTrip).size(),
     MemorySink::kUnlimited,
     "pivek-calc: standard input: Input/output error\n"},
    {"help_to_a_full_output",
     {"--help"},
     "",
     MemorySource::kNever,
     10,
     "pivek-calc: standard output: No space left on device\n"},
    {"version_to_a_full_output",
     {"--version"},
     "",
     MemorySource::kNever,
     0,
     "pivek-calc: standard output: No space left on device\n"},
};

class Failure : public testing::TestWithParam<FailureCase> {};

TEST_P(Failure, StopsAtOnceWithAMessageAndStatusOne)
{
    const FailureCase& c = GetParam();
    // The same arguments and input with nothing failing, as the reference for the failing run. It
    // has to succeed first, or the failure below could have another cause than the limit under
    // test.
    const Outcome whole = RunWith(c.arguments, c.input);
    ASSERT_EQ(whole.status, kExitDone);
    const Outcome run = RunWith(c.arguments, c.input, 4096, c.readFailsAt, c.outputRoom);
    EXPECT_EQ(run.status, kExitReadOrWrite);
    EXPECT_EQ(run.errors, c.message);
    // What did get written is the beginning of the whole output, no more.
    EXPECT_LE(run.out.size(), std::min(c.outputRoom, whole.out.size()));
    // A prefix check: after a failure nothing may be missing in the middle, repeated or altered,
    // however much was written. With no output at all it compares two empty strings.
    EXPECT_EQ(run.out, whole.out.substr(0, run.out.size()));
    if (c.outputRoom != MemorySink::kUnlimited) {
        // Guards the table itself: if the output shrank below the room a row allows, the stream
        // would never fill and the row would test nothing.
        EXPECT_GT(whole.out.size(), c.outputRoom) << "the case fills no output";
    }
}

INSTANTIATE_TEST_SUITE_P(PivekCalc, Failure, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PivekCalc, AFailedWriteStopsTheReading)
{
    // The output fails on its first piece: the input is not read to its end.
    const std::string input = kManyTrips + kManyTrips;
    // The source is kept here instead of going through RunWith, because the test goes on reading
    // from it after the program has returned.
    MemorySource in(input, 4096);
    MemorySink out(0);
    MemorySink errors;
    EXPECT_EQ(RunPivekCalc({}, ConsoleSettings{}, in, out, errors), kExitReadOrWrite);
    std::string error;
    char rest[1];
    // Counts the bytes the program left behind, read one at a time until Read returns 0 at the end
    // of the input.
    size_t unread = 0;
    while (size_t got = in.Read(rest, 1, error)) unread += got;
    // The input is 380000 bytes long, so more than 190000 must be left. Half is a loose bound that
    // allows for some pieces having been read before the first write failed.
    EXPECT_GT(unread, input.size() / 2);
}

// ---- a line on which the program itself fails -------------------------------

// Answers like pivek-calc, but throws on the second line, after it has
// appended part of its answer.
class FailingOnLineTwo : public TripAnswerer {
  public:
    // `fail` is a plain function pointer, so the lambdas handed in cannot capture anything. It is
    // expected to throw; if it returned, the line would be answered after the half answer.
    explicit FailingOnLineTwo(void (*fail)(), TripOptions options = {})
        : TripAnswerer(std::move(options)), fail_(fail)
    {
    }

    std::string Answer(std::string_view line, std::string& out) override
    {
        // The count goes up before the comparison and the failure comes at exactly 2, so a third
        // call is answered normally by the base class.
        if (++lines_ == 2) {
            // Text already appended when the exception leaves: the caller has to drop it, or the
            // half answer would end up in the output ahead of the error line.
            out += "half an answer\t";
            fail_();
        }
        return TripAnswerer::Answer(line, out);
    }

  private:
    void (*fail_)();
    // Counts calls over the object's whole life, so each test needs an answerer of its own.
    int lines_ = 0;
};

struct ThrowCase {
    const char* name;
    void (*fail)();
    std::string error;
};

void PrintTo(const ThrowCase& c, std::ostream* out)
{
    *out << c.name;
}

// An exhausted memory is reported in fixed words, not with the library's what() text, which
// differs between implementations. The other standard exceptions show their own message, and a
// thrown int, which has none, falls to "an unknown error". Extended(1) appears in the rounding
// message as its exponent and significand in hexadecimal, so the argument can be reproduced to the
// last bit.
const std::vector<ThrowCase> kThrowCases = {
    {"out_of_memory", [] { throw std::bad_alloc(); }, "out of memory"},
    {"rounding_undecided", [] { throw detail::RoundingUndecided("tan", Extended(1), 96); },
     "the rounding of tan(0x3fff:8000000000000000) is not decided at 96 limbs"},
    {"logic_error", [] { throw std::logic_error("the text of box 1 was asked for twice"); },
     "the text of box 1 was asked for twice"},
    {"not_a_standard_exception", [] { throw 42; }, "an unknown error"},
};

class LineFailure : public testing::TestWithParam<ThrowCase> {};

TEST_P(LineFailure, ItsLineHoldsTheErrorTheOthersGoOnAndTheStatusIsFour)
{
    const ThrowCase& c = GetParam();
    FailingOnLineTwo answerer(c.fail);
    const std::string input = Lines(3, kTrip);
    MemorySource in(input);
    MemorySink out;
    MemorySink errors;
    // Called directly, below the command line, because this is where an answerer of the test's own
    // can be passed in.
    EXPECT_EQ(ConvertTrips(in, out, errors, answerer), kExitLineFailed);
    // The failed line is named once on standard error and also carries the same text in its error
    // field, so both readers of the output learn of it.
    EXPECT_EQ(errors.Bytes(), "pivek-calc: standard input, line 2: " + c.error + "\n");
    const auto lines = Fields(out.Bytes());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0][7], kRange);
    EXPECT_EQ(lines[1][0], "KNm"); // the opened window, no half answer
    EXPECT_EQ(lines[1][7], kPlaceholder);
    // Joining the two colour fields checks both at once: each has to be a single dash.
    EXPECT_EQ(lines[1][9] + lines[1][10], "--");
    EXPECT_EQ(lines[1][11], c.error);
    // The failure leaves nothing behind: the third line is answered like the first.
    EXPECT_EQ(lines[2][7], kRange);
}

INSTANTIATE_TEST_SUITE_P(PivekCalc, LineFailure, testing::ValuesIn(kThrowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With --sweep and --tour the failed line gets as many lines as a trip would,
// each with its value first and the error in the tour's fields too.
TEST(LineFailure, WithASweepAndATourEveryValueOfTheLineHoldsTheError)
{
    TripOptions options;
    // The sweep runs from 1 to 3 in steps of 1, three values for each input line. An empty string
    // returned means the text was accepted, and the reader fills the option in place.
    ASSERT_EQ(ReadSweep("pn=1:3:1", options.plan.sweep.emplace()), "");
    ASSERT_EQ(ReadTour("60:20", options.plan.tour.emplace()), "");
    options.format = NumberFormat(",");
    FailingOnLineTwo answerer([] { throw std::bad_alloc(); }, options);
    const std::string input = Lines(3, kTrip);
    MemorySource in(input);
    MemorySink out;
    MemorySink errors;
    EXPECT_EQ(ConvertTrips(in, out, errors, answerer), kExitLineFailed);
    EXPECT_EQ(errors.Bytes(), "pivek-calc: standard input, line 2: out of memory\n");
    const auto lines = Fields(out.Bytes());
    // Three input lines times three sweep values.
    ASSERT_EQ(lines.size(), 9u);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& fields = lines[i];
        // The sweep value, the usual twelve fields and three for the tour. The value in front
        // moves the usual fields up by one, so the range is at index 8 and the error at 12.
        ASSERT_EQ(fields.size(), 16u);
        // The values repeat 1, 2, 3 within each group of three lines, the failed line's group
        // included.
        EXPECT_EQ(fields[0], std::to_string(i % 3 + 1));
        if (i / 3 == 1) {
            EXPECT_EQ(fields[1], "KNm");
            EXPECT_EQ(fields[10] + fields[11], "--");
            EXPECT_EQ(fields[12], "out of memory");
            EXPECT_EQ(fields[13], "out of memory");
            EXPECT_EQ(fields[14], "-");
            EXPECT_EQ(fields[15], "out of memory");
        } else {
            // The same range for all three values, since the swept pn has no part in it. The
            // decimal comma comes from the format set above, not from the default.
            EXPECT_EQ(fields[8], "Reichweite: 87,15 km");
            EXPECT_EQ(fields[12], "");
            // 18 is the length of the text before the number, blank included; the value behind it
            // is not checked here.
            EXPECT_EQ(fields[13].substr(0, 18), "Akku bei Ankunft: ");
        }
    }
}

// ---- the decimal separator -------------------------------------------------

struct SeparatorCase {
    const char* name;
    std::string separator;
    std::string range; // empty: refused
    // Has a default so that rows with an accepted separator can leave it out.
    std::string problem = {};
};

// The case's name, for test listings in place of its bytes.
void PrintTo(const SeparatorCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::string kNotANumber = "a digit, a sign, 'e' or 'E' would be read as part of a number";
const std::string kBlank = "a blank, TAB or line end cannot be the separator";
const std::string kNotUtf8 = "the separator is not valid UTF-8";
// Begins with a blank because the code point, as in "U+FF15", is put in front of it.
const std::string kOtherDigit =
    " is a digit or number of another script: it would be read as part of the number";

// The invalid UTF-8 rows cover a stray byte, a cut sequence, an overlong form of the point, a
// surrogate half and a value just beyond U+10FFFF. The replacement character is valid when typed
// as itself, so a check that marks bad bytes with U+FFFD would wrongly refuse it. The Arabic
// decimal separator is accepted although the digits of that script are not. Literals are split
// before "15 km" because a hexadecimal escape would swallow the digits that follow it.
const std::vector<SeparatorCase> kSeparatorCases = {
    {"point", ".", kRange},
    {"comma", ",", "Reichweite: 87,15 km"},
    {"middle_dot", "\xC2\xB7",
     "Reichweite: 87\xC2\xB7"
     "15 km"},
    {"four_byte_character", "\xF0\x9F\x9A\xB2",
     "Reichweite: 87\xF0\x9F\x9A\xB2"
     "15 km"},
    {"digit", "5", "", kNotANumber},
    {"zero", "0", "", kNotANumber},
    {"minus", "-", "", kNotANumber},
    {"plus", "+", "", kNotANumber},
    {"e", "e", "", kNotANumber},
    {"E", "E", "", kNotANumber},
    {"blank", " ", "", kBlank},
    {"tab", "\t", "", kBlank},
    {"line_feed", "\n", "", kBlank},
    {"carriage_return", "\r", "", kBlank},
    {"no_break_space", "\xC2\xA0", "", kBlank},
    {"line_separator", "\xE2\x80\xA8", "", kBlank},
    {"empty", "", "", "the separator is empty; give one character"},
    {"two_characters", ",,", "", "give one character as the separator, not more"},
    {"latin1_byte", "\xB7", "", kNotUtf8},
    {"cut_short", "\xC2", "", kNotUtf8},
    {"overlong", "\xC0\xAE", "", kNotUtf8},
    {"surrogate_half", "\xED\xA0\x80", "", kNotUtf8},
    {"beyond_unicode", "\xF4\x90\x80\x80", "", kNotUtf8},
    {"replacement_character", "\xEF\xBF\xBD",
     "Reichweite: 87\xEF\xBF\xBD"
     "15 km"},
    {"arabic_decimal_separator", "\xD9\xAB",
     "Reichweite: 87\xD9\xAB"
     "15 km"},
    {"fullwidth_digit_five", "\xEF\xBC\x95", "", "U+FF15" + kOtherDigit},
    {"arabic_indic_digit_five", "\xD9\xA5", "", "U+0665" + kOtherDigit},
    {"roman_numeral_twelve", "\xE2\x85\xAB", "", "U+216B" + kOtherDigit},
    {"superscript_two", "\xC2\xB2", "", "U+00B2" + kOtherDigit},
    {"start_of_heading", "\x01", "",
     "U+0001 is a control character, which does not show as a character"},
    {"delete", "\x7F", "", "U+007F is a control character, which does not show as a character"},
    {"next_line", "\xC2\x85", "", kBlank},
    {"ideographic_space", "\xE3\x80\x80", "", kBlank},
    {"zero_width_space", "\xE2\x80\x8B", "", "U+200B is an invisible format character"},
    {"zero_width_joiner", "\xE2\x80\x8D", "", "U+200D is an invisible format character"},
    {"soft_hyphen", "\xC2\xAD", "", "U+00AD is an invisible format character"},
    {"byte_order_mark", "\xEF\xBB\xBF", "", "U+FEFF is an invisible format character"},
    {"combining_acute_accent", "\xCC\x81", "",
     "U+0301 is a combining mark: it would join the digit before it"},
    {"private_use", "\xEE\x80\x80", "",
     "U+E000 is a private-use character, which has no agreed look"},
    {"unassigned", "\xCD\xB8", "",
     std::string("U+0378 is not a character of Unicode ") + kUnicodeVersion},
    {"noncharacter", "\xEF\xBF\xBF", "",
     std::string("U+FFFF is not a character of Unicode ") + kUnicodeVersion},
};

class Separator : public testing::TestWithParam<SeparatorCase> {};

TEST_P(Separator, OneCharacterThatCannotBeTakenForANumberOrAField)
{
    const SeparatorCase& c = GetParam();
    // Both spellings, the value as the next argument and after an equals sign, have to lead to the
    // same result; with the second, the empty separator arrives as "--separator=".
    for (const auto& arguments : {std::vector<std::string>{"--separator", c.separator},
                                  std::vector<std::string>{"--separator=" + c.separator}}) {
        const Outcome run = RunWith(arguments, kTrip + "\n");
        // A refused separator stops the program before any trip is answered, so standard output
        // has to stay empty although the input holds a valid trip.
        if (c.range.empty()) {
            EXPECT_EQ(run.status, kExitUnusable);
            EXPECT_EQ(run.out, "");
            // The whole text is compared, which also shows that no usage text follows; that is
            // kept for faults in the command line's form.
            EXPECT_EQ(run.errors, "pivek-calc: --separator: " + c.problem + "\n");
        } else {
            EXPECT_EQ(run.status, kExitDone) << run.errors;
            const auto lines = Fields(run.out);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0][7], c.range);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PivekCalc, Separator, testing::ValuesIn(kSeparatorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the command line -------------------------------------------------------

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    ExitStatus status;
    // The beginning of standard output ("" for none) and of standard error
    // ("" for nothing at all).
    std::string out;
    // Compared as a beginning, so a row can stop before the usage text or the rest of a message.
    std::string errors;
};

void PrintTo(const CommandLineCase& c, std::ostream* out)
{
    *out << c.name;
}

// Starts with two line ends: the message is closed and a blank line stands before the usage text.
const std::string kUsage = "\n\nUsage: pivek-calc";
const std::string kCommandLine = "pivek-calc: command line: ";

// A fault anywhere on the command line wins over --help and --version, in whichever order they
// come, because the arguments are all read before one is acted on. Among valid ones, --help wins
// over --version. After "--" even a known option is an unexpected argument. A repeated --separator
// replaces the earlier one. In the sweep row the output begins with "20", the first value of
// 20:21:1, and shows the comma, so options apply together.
const std::vector<CommandLineCase> kCommandLineCases = {
    {"nothing", {}, kExitDone, "E= 1800 kJ", ""},
    {"help", {"--help"}, kExitDone, "Usage: pivek-calc", ""},
    {"help_short", {"-h"}, kExitDone, "Usage: pivek-calc", ""},
    {"version", {"--version"}, kExitDone, "pivek-calc ", ""},
    {"help_before_version", {"--help", "--version"}, kExitDone, "Usage: pivek-calc", ""},
    {"help_after_version", {"--version", "--help"}, kExitDone, "Usage: pivek-calc", ""},
    {"help_before_an_unknown_option",
     {"--help", "--foo"},
     kExitUnusable,
     "",
     kCommandLine + "unknown option '--foo'" + kUsage},
    {"help_after_an_unknown_option",
     {"--foo", "--help"},
     kExitUnusable,
     "",
     kCommandLine + "unknown option '--foo'" + kUsage},
    {"version_before_a_bad_separator",
     {"--version", "--separator", "5"},
     kExitUnusable,
     "",
     "pivek-calc: --separator: a digit"},
    {"help_after_a_missing_value",
     {"--separator"},
     kExitUnusable,
     "",
     kCommandLine + "option '--separator' needs a value: --separator C" + kUsage},
    {"help_with_a_value",
     {"--help=yes"},
     kExitUnusable,
     "",
     kCommandLine + "option '--help' takes no value" + kUsage},
    {"single_dash_unknown", {"-x"}, kExitUnusable, "", kCommandLine + "unknown option '-x'"},
    {"end_of_options", {"--"}, kExitDone, "E= 1800 kJ", ""},
    {"end_of_options_after_the_separator",
     {"--separator", ",", "--"},
     kExitDone,
     "E= 1800 kJ  (100 %)\tF= 981 N\tmue= 0,00873",
     ""},
    {"an_option_after_the_end_of_options",
     {"--", "--help"},
     kExitUnusable,
     "",
     kCommandLine + "unexpected argument '--help': pivek-calc reads its trips from standard input" +
         kUsage},
    {"a_file_name",
     {"trips.tsv"},
     kExitUnusable,
     "",
     kCommandLine + "unexpected argument 'trips.tsv'"},
    {"a_lone_dash", {"-"}, kExitUnusable, "", kCommandLine + "unexpected argument '-'"},
    {"help_before_a_bad_sweep",
     {"--help", "--sweep", "kmh=5:45:0"},
     kExitUnusable,
     "",
     "pivek-calc: --sweep: STEP is 0\n"},
    {"version_after_a_bad_tour",
     {"--tour=x", "--version"},
     kExitUnusable,
     "",
     "pivek-calc: --tour: KM 'x' is not a number"},
    {"sweep_without_its_value",
     {"--separator", ",", "--sweep"},
     kExitUnusable,
     "",
     kCommandLine + "option '--sweep' needs a value: --sweep FIELD=FROM:TO:STEP" + kUsage},
    {"sweep_after_the_end_of_options",
     {"--", "--sweep", "kmh=5:45:1"},
     kExitUnusable,
     "",
     kCommandLine + "unexpected argument '--sweep'"},
    {"sweep_and_tour_before_the_end_of_options",
     {"--tour", "60", "--sweep=kmh=20:21:1", "--separator", ",", "--"},
     kExitDone,
     "20\tE= 1800 kJ  (100 %)\tF= 981 N\tmue= 0,00873",
     ""},
    {"the_last_separator_counts",
     {"--separator", ";", "--separator=,"},
     kExitDone,
     "E= 1800 kJ  (100 %)\tF= 981 N\tmue= 0,00873",
     ""},
};

class CommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, ReadWholeBeforeAnythingIsDone)
{
    const CommandLineCase& c = GetParam();
    const Outcome run = RunWith(c.arguments, kTrip + "\n");
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(run.out.starts_with(c.out)) << run.out;
    // Needed beside the check above, since any text starts with "": this is what makes an empty
    // expectation mean no output at all. The same holds for the errors below.
    EXPECT_EQ(run.out.empty(), c.out.empty()) << run.out;
    EXPECT_TRUE(run.errors.starts_with(c.errors)) << run.errors;
    EXPECT_EQ(run.errors.empty(), c.errors.empty()) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(PivekCalc, CommandLine, testing::ValuesIn(kCommandLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PivekCalc, HelpNamesTheTooManyFieldsTextAndEveryExitStatus)
{
    const Outcome run = RunWith({"--help"}, "");
    EXPECT_EQ(run.status, kExitDone);
    // The first 17 characters are "Zu viele Felder: ", the part of the message before the count,
    // which depends on the line.
    EXPECT_NE(run.out.find(TooManyFields(11).substr(0, 17)), std::string::npos);
    for (const char* status : {"0 ", "1 ", "2 ", "3 ", "4 "})
        EXPECT_NE(run.out.find(status), std::string::npos) << status;
}

// ---- the command line of Windows, UTF-16 -----------------------------------

struct Utf16Case {
    std::u16string wide;
    std::string utf8;
    // Whether the converted text is acceptable as a separator, looked at only for texts short
    // enough to be one character.
    bool valid;
};

TEST(Utf8FromUtf16, CharactersPairsAndLoneHalves)
{
    // U+1F6B2 is stored in UTF-16 as the pair D83D DEB2 and must come out as one character of four
    // bytes. A half on its own, or the two in the wrong order, is still converted, each into three
    // bytes: D83D becomes ED A0 BD. Such bytes are not valid UTF-8, so the damage stays visible to
    // later checks and is not replaced silently.
    const Utf16Case cases[] = {
        {u"--separator", "--separator", true},
        {u"\u00B7", "\xC2\xB7", true},
        {u"\u20AC", "\xE2\x82\xAC", true},
        {u"\U0001F6B2", "\xF0\x9F\x9A\xB2", true},
        {std::u16string(1, char16_t(0xD83D)), "\xED\xA0\xBD", false},
        {std::u16string(1, char16_t(0xDEB2)), "\xED\xBA\xB2", false},
        {std::u16string{char16_t(0xDEB2), char16_t(0xD83D)}, "\xED\xBA\xB2\xED\xA0\xBD", false},
    };
    for (const Utf16Case& c : cases) {
        const std::string utf8 = Utf8FromUtf16(c.wide);
        EXPECT_EQ(utf8, c.utf8);
        // A lone half is refused as a separator, never taken for a character.
        if (utf8.size() <= 4) {
            // Reached by texts of at most four bytes, the longest UTF-8 character. "--separator"
            // and the swapped pair of six bytes are left out, as they are longer than any single
            // character.
            EXPECT_EQ(SeparatorProblem(utf8).empty(), c.valid) << c.utf8;
        }
    }
}

} // namespace
