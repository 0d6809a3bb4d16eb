// pivek-calc from its command line to its last byte of output, on in-memory
// streams that can be read in small pieces and made to fail: what the user
// sees in each mishap, and the exit status.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calcprogram.h"
#include "memorystreams.h"
#include "separatoroption.h"
#include "tripline.h"
#include "utf16text.h"

using namespace pivek;

namespace {

const std::string kTrip = "500\t250\t100\t0.5\t300\t20\t100\t0.75\t0.5\t0";
const std::string kRange = "Reichweite: 87.15 km";
const std::string kWindRange = "Reichweite: 55.87 km"; // the same trip against 10 km/h of wind

std::string Lines(int count, const std::string& line)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\n";
    return text;
}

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

std::vector<std::vector<std::string>> Fields(const std::string& output)
{
    std::vector<std::vector<std::string>> lines;
    size_t begin = 0;
    for (size_t end; (end = output.find('\n', begin)) != std::string::npos; begin = end + 1) {
        std::vector<std::string> fields;
        const std::string line = output.substr(begin, end - begin);
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(line.substr(start, tab - start));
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

Outcome RunWith(const std::vector<std::string>& arguments, const std::string& input,
                size_t piece = MemorySource::kNever, size_t readFailsAt = MemorySource::kNever,
                size_t outputRoom = MemorySink::kUnlimited)
{
    MemorySource in(input, piece, readFailsAt);
    MemorySink out(outputRoom);
    MemorySink errors;
    const ExitStatus status = RunPivekCalc(arguments, ConsoleSettings{}, in, out, errors);
    return {status, out.Bytes(), errors.Bytes()};
}

// ---- the input as the user hands it over ---------------------------------

struct InputCase {
    const char* name;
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
const std::string kPlaceholder = "Reichweite"; // the range line of a window never calculated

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
};
class Input : public testing::TestWithParam<InputCase> {};

TEST_P(Input, AnsweredLineByLineOrRefused)
{
    const InputCase& c = GetParam();
    // Whole, and a byte at a time: the pieces the input arrives in change
    // nothing.
    for (size_t piece : {MemorySource::kNever, size_t{1}, size_t{3}}) {
        const Outcome run = RunWith({}, c.input, piece);
        SCOPED_TRACE("read in pieces of " + std::to_string(piece));
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.errors, c.message);
        const auto lines = Fields(run.out);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i].size(), 12u) << "line " << i + 1;
            EXPECT_EQ(lines[i][7], c.lines[i].first) << "line " << i + 1;
            EXPECT_EQ(lines[i][11], c.lines[i].second) << "line " << i + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PivekCalc, Input, testing::ValuesIn(kInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PivekCalc, ALineThatIsNotATripShowsTheOpenedWindowWithoutColours)
{
    const Outcome run = RunWith({}, kTrip + "\t1\n");
    MemoryWindow opened;
    std::string expected;
    for (ResultLabel id : kAllResultLabels) expected += opened.label(id) + "\t";
    expected += "-\t-\tZu viele Felder: 11 statt 10\n";
    EXPECT_EQ(run.out, expected);
}

// ---- reads and writes that fail --------------------------------------------

struct FailureCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    size_t readFailsAt;
    size_t outputRoom;
    std::string message;
};

// The case's name, for test listings in place of its bytes.
void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::string kManyTrips = Lines(5000, kTrip); // several pieces of output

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
    const Outcome whole = RunWith(c.arguments, c.input);
    ASSERT_EQ(whole.status, kExitDone);
    const Outcome run = RunWith(c.arguments, c.input, 4096, c.readFailsAt, c.outputRoom);
    EXPECT_EQ(run.status, kExitReadOrWrite);
    EXPECT_EQ(run.errors, c.message);
    // What did get written is the beginning of the whole output, no more.
    EXPECT_LE(run.out.size(), std::min(c.outputRoom, whole.out.size()));
    EXPECT_EQ(run.out, whole.out.substr(0, run.out.size()));
    if (c.outputRoom != MemorySink::kUnlimited) {
        EXPECT_GT(whole.out.size(), c.outputRoom) << "the case fills no output";
    }
}

INSTANTIATE_TEST_SUITE_P(PivekCalc, Failure, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PivekCalc, AFailedWriteStopsTheReading)
{
    // The output fails on its first piece: the input is not read to its end.
    const std::string input = kManyTrips + kManyTrips;
    MemorySource in(input, 4096);
    MemorySink out(0);
    MemorySink errors;
    EXPECT_EQ(RunPivekCalc({}, ConsoleSettings{}, in, out, errors), kExitReadOrWrite);
    std::string error;
    char rest[1];
    size_t unread = 0;
    while (size_t got = in.Read(rest, 1, error)) unread += got;
    EXPECT_GT(unread, input.size() / 2);
}

// ---- the decimal separator -------------------------------------------------

struct SeparatorCase {
    const char* name;
    std::string separator;
    std::string range; // empty: refused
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
    {"replacement_character", "\xEF\xBF\xBD", "", kNotUtf8},
};

class Separator : public testing::TestWithParam<SeparatorCase> {};

TEST_P(Separator, OneCharacterThatCannotBeTakenForANumberOrAField)
{
    const SeparatorCase& c = GetParam();
    for (const auto& arguments : {std::vector<std::string>{"--separator", c.separator},
                                  std::vector<std::string>{"--separator=" + c.separator}}) {
        const Outcome run = RunWith(arguments, kTrip + "\n");
        if (c.range.empty()) {
            EXPECT_EQ(run.status, kExitUnusable);
            EXPECT_EQ(run.out, "");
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

TEST(PivekCalc, UnknownOptionsShowTheUsage)
{
    for (const auto& arguments :
         {std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--separator"}}) {
        const Outcome run = RunWith(arguments, kTrip + "\n");
        EXPECT_EQ(run.status, kExitUnusable);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(
            run.errors.starts_with("pivek-calc: command line: unknown or incomplete option '" +
                                   arguments[0] + "'\n\nUsage: pivek-calc"))
            << run.errors;
    }
}

TEST(PivekCalc, HelpNamesTheTooManyFieldsTextAndEveryExitStatus)
{
    const Outcome run = RunWith({"--help"}, "");
    EXPECT_EQ(run.status, kExitDone);
    EXPECT_NE(run.out.find(TooManyFields(11).substr(0, 17)), std::string::npos);
    for (const char* status : {"0 ", "1 ", "2 ", "3 "})
        EXPECT_NE(run.out.find(status), std::string::npos) << status;
}

// ---- the command line of Windows, UTF-16 -----------------------------------

struct Utf16Case {
    std::u16string wide;
    std::string utf8;
    bool valid;
};

TEST(Utf8FromUtf16, CharactersPairsAndLoneHalves)
{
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
            EXPECT_EQ(SeparatorProblem(utf8).empty(), c.valid) << c.utf8;
        }
    }
}

} // namespace
