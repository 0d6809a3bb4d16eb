// pivek-calc's planner options: reading --sweep and --tour, and the lines
// they make.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "calcprogram.h"
#include "memorystreams.h"
#include "planoptions.h"
#include "tripline.h"

using namespace pivek;

namespace {

// The ten texts in the order akku, pn, m, wreib, h, kmh, nstop, cw, awind, vwind. The exact
// results expected further down, such as a range of 87.15 km at 20 km/h, depend on these numbers,
// so changing one of them changes those texts too.
const std::string kTrip = "500\t250\t100\t0.5\t300\t20\t100\t0.75\t0.5\t0";

struct Outcome {
    ExitStatus status;
    std::string out;
    std::string errors;
};

// Runs the whole program in memory with default console settings. Output and error text go to
// separate sinks, so a test can tell result lines from messages.
Outcome RunWith(const std::vector<std::string>& arguments, const std::string& input)
{
    MemorySource in(input);
    MemorySink out;
    MemorySink errors;
    const ExitStatus status = RunPivekCalc(arguments, ConsoleSettings{}, in, out, errors);
    return {status, out.Bytes(), errors.Bytes()};
}

// Splits at line ends and drops them. Text after the last '\n' is not returned but fails the
// expectation below: "a\nb" gives one line and stops with begin at 2 while the size is 3. Empty
// text gives no lines and passes.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t begin = 0;
    for (size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1)
        lines.push_back(text.substr(begin, end - begin));
    EXPECT_EQ(begin, text.size()) << "the output ends inside a line";
    return lines;
}

// A line with k TABs gives k + 1 fields, empty ones included, so an empty line still has one empty
// field. The position of a field therefore stays fixed even when the fields before it are empty.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

// The trip with one field replaced.
std::string TripWith(const std::string& trip, EditId field, const std::string& text)
{
    std::vector<std::string> fields = Fields(trip);
    // A short trip is padded with empty texts up to ten fields, so that the index below exists
    // even where the line stopped before that field.
    fields.resize(kEditCount);
    fields[Index(field)] = text;
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
    return line;
}

// ---- --sweep ----------------------------------------------------------------

struct SweepCase {
    const char* value;
    EditId field;
    std::vector<std::string> texts; // the values' texts with the point
};

// The count follows from the whole steps that fit: 80:90:7 has room for one step of 7, giving 80
// and 87. The decimals of STEP show in every text of the row, so 5:6:0.25 starts with "5.00". The
// rows with 18 digits hold neighbouring values that a double could not tell apart.
const SweepCase kSweeps[] = {
    {"kmh=5:45:10", EditId::kmh, {"5", "15", "25", "35", "45"}},
    {"kmh=5:6:0.25", EditId::kmh, {"5.00", "5.25", "5.50", "5.75", "6.00"}},
    {"akku=100:-100:-75", EditId::akku, {"100", "25", "-50"}},
    {"vwind=-1,5:1:0,5", EditId::vwind, {"-1.5", "-1.0", "-0.5", "0.0", "0.5", "1.0"}},
    {"m=80:90:7", EditId::m, {"80", "87"}},                 // stops before passing TO
    {"cw=0.1:0.35:0.1", EditId::cw, {"0.1", "0.2", "0.3"}}, // exact in decimal
    {"h=0:0.05:0.025", EditId::h, {"0.000", "0.025", "0.050"}},
    {"nstop=3:3:1", EditId::nstop, {"3"}},
    {"wreib=+.5:1.:.25", EditId::wreib, {"0.50", "0.75", "1.00"}},
    {"pn=-0.3:0.3:0.3", EditId::pn, {"-0.3", "0.0", "0.3"}},
    {"awind=1:2:1.000", EditId::awind, {"1.000", "2.000"}}, // STEP's decimals are shown
    {"awind=1:1.5:1", EditId::awind, {"1"}},                // TO's further decimals are not
    {"h=999999999999999998:999999999999999999:1",
     EditId::h,
     {"999999999999999998", "999999999999999999"}},
    {"h=0.000000000000000001:0.000000000000000003:0.000000000000000001",
     EditId::h,
     {"0.000000000000000001", "0.000000000000000002", "0.000000000000000003"}},
};

TEST(ReadSweep, ExactDecimalValues)
{
    for (const SweepCase& c : kSweeps) {
        SweepOption sweep;
        // An empty text means the value was read. The assertion ends the test at the first row
        // that is refused, since its values would mean nothing.
        ASSERT_EQ(ReadSweep(c.value, sweep), "") << c.value;
        EXPECT_EQ(sweep.field, c.field) << c.value;
        std::vector<std::string> texts;
        for (int64_t i = 0; i < sweep.values.count; ++i) texts.push_back(sweep.values.Text(i, "."));
        EXPECT_EQ(texts, c.texts) << c.value;
    }
    // The separator of the shown text is independent of the one typed: a point is read here and a
    // comma written. It may also be longer than one byte, as the middle dot is in UTF-8. The sign
    // must survive when the whole part is zero, as in -0.5.
    SweepOption sweep;
    ASSERT_EQ(ReadSweep("kmh=-1:1:0.5", sweep), "");
    EXPECT_EQ(sweep.values.Text(0, ","), "-1,0");
    // The literal is split because a hex escape takes all hex digits that follow: "\xB75" would be
    // read as one escape and not as the byte B7 and a '5'.
    EXPECT_EQ(sweep.values.Text(1, "\xC2\xB7"), "-0\xC2\xB7"
                                                "5");
}

TEST(ReadSweep, BadValuesNamedInWords)
{
    // Several rows pin limits that only show in combination. 100000000000 has 12 digits and
    // 0.00000001 has 8 decimals; each is fine alone, but at a common scale they need 20 digits.
    // That row also has TO below FROM, so it fixes which of the two problems is reported first.
    const struct {
        const char* value;
        const char* problem;
    } cases[] = {
        {"kmh", "give FIELD=FROM:TO:STEP, e.g. kmh=5:45:1"},
        {"kmh=5:45", "give FIELD=FROM:TO:STEP, e.g. kmh=5:45:1"},
        {"kmh=5:45:1:2", "give FIELD=FROM:TO:STEP, e.g. kmh=5:45:1"},
        {"speed=5:45:1", "unknown field 'speed'; give one of akku, pn, m, wreib, h, kmh, nstop, "
                         "cw, awind, vwind"},
        {"Kmh=5:45:1", "unknown field 'Kmh'; give one of akku, pn, m, wreib, h, kmh, nstop, cw, "
                       "awind, vwind"},
        {"kmh=:45:1", "FROM '' is not a decimal number (digits, an optional sign and a point or "
                      "comma; no exponent)"},
        {"kmh=5:1e2:1", "TO '1e2' is not a decimal number (digits, an optional sign and a point "
                        "or comma; no exponent)"},
        {"kmh=5:45:1.2.3", "STEP '1.2.3' is not a decimal number (digits, an optional sign and a "
                           "point or comma; no exponent)"},
        {"kmh=5:45: 1", "STEP ' 1' is not a decimal number (digits, an optional sign and a point "
                        "or comma; no exponent)"},
        {"kmh=-:45:1", "FROM '-' is not a decimal number (digits, an optional sign and a point or "
                       "comma; no exponent)"},
        {"kmh=1234567890123456789:2:1", "FROM '1234567890123456789' has more than 18 digits"},
        {"kmh=0:1:0.0000000000000000001", "STEP '0.0000000000000000001' has more than 18 decimals"},
        {"kmh=100000000000:1:0.00000001", "FROM, TO and STEP need more than 18 digits together"},
        {"kmh=5:45:0", "STEP is 0"},
        {"kmh=5:45:-0.0", "STEP is 0"},
        {"kmh=45:5:1", "TO lies below FROM; count down with a negative STEP"},
        {"kmh=5:45:-1", "TO lies above FROM for a negative STEP"},
        {"kmh=0:1000000:1", "more than 1000000 values for each trip"},
    };
    for (const auto& c : cases) {
        SweepOption sweep;
        EXPECT_EQ(ReadSweep(c.value, sweep), c.problem) << c.value;
    }
    // The largest sweep allowed: 0 to 999999 by 1 is 999999 steps plus the start, 1000000 values.
    // The last row above, one step longer, is refused.
    SweepOption most;
    EXPECT_EQ(ReadSweep("kmh=0:999999:1", most), "");
    EXPECT_EQ(most.values.count, kMostSweepValues);
}

TEST(PivekCalcSweep, EachLineIsThePlainLineOfTheTripWithThatValue)
{
    // The second trip stops after its sixth field, kmh, so the sweep is also tried on a line whose
    // later fields are missing.
    const std::string input = kTrip + "\n" + "100\t\t\t\t\t30\n";
    for (const char* separator : {".", ","}) {
        SCOPED_TRACE(separator);
        // The sweep is typed with a point under both separators; only the output follows
        // --separator.
        const Outcome swept = RunWith({"--separator", separator, "--sweep", "kmh=5:45:2.5"}, input);
        ASSERT_EQ(swept.status, kExitDone) << swept.errors;
        const std::vector<std::string> lines = Lines(swept.out);
        // From 5 to 45 there are 16 steps of 2.5, hence 17 values. All lines of the first trip
        // come before those of the second, which is why the index below is trip * 17 + i.
        ASSERT_EQ(lines.size(), 2u * 17u);
        for (size_t trip = 0; trip < 2; ++trip) {
            for (size_t i = 0; i < 17; ++i) {
                // The expected value is worked out in whole tenths to keep binary rounding out of
                // it: i = 2 gives 100 and "10.0", i = 3 gives 125 and "12.5".
                const std::string value = (i * 25 + 50) % 10 == 0
                                              ? std::to_string((i * 25 + 50) / 10) + ".0"
                                              : std::to_string((i * 25 + 50) / 10) + ".5";
                const std::string line = trip == 0 ? kTrip : "100\t\t\t\t\t30";
                // The reference is a run without --sweep on the same trip with the value typed
                // into its kmh field. It holds one trip, so its output is one line with its own
                // line end; that is why '\n' is added to the swept line for the comparison.
                const Outcome plain =
                    RunWith({"--separator", separator}, TripWith(line, EditId::kmh, value) + "\n");
                std::string shown = value;
                shown.replace(shown.find('.'), 1, separator);
                EXPECT_EQ(lines[trip * 17 + i] + "\n", shown + "\t" + plain.out);
            }
        }
    }
}

TEST(PivekCalcSweep, ALineThatIsNotATripAnswersEveryValueWithItsError)
{
    // The added "\tx" makes eleven fields of the first line, while the second is a good trip. The
    // error text names the bad line once, although the output repeats its message for each of the
    // three values.
    const Outcome run = RunWith({"--sweep", "pn=1:3:1"}, kTrip + "\tx\n" + kTrip + "\n");
    EXPECT_EQ(run.status, kExitNotAllTrips);
    EXPECT_EQ(run.errors, "pivek-calc: standard input, line 1: Zu viele Felder: 11 statt 10\n");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 6u);
    for (size_t i = 0; i < 3; ++i) {
        const std::vector<std::string> fields = Fields(lines[i]);
        // The swept value comes before the usual twelve fields: nine labels, two colours and the
        // message. The message thus moves from index 11 to 12.
        ASSERT_EQ(fields.size(), 13u);
        EXPECT_EQ(fields[0], std::to_string(i + 1));
        EXPECT_EQ(fields[12], "Zu viele Felder: 11 statt 10");
    }
    // The fourth line is the second trip with its first value: the bad line before it leaves no
    // message behind.
    EXPECT_EQ(Fields(lines[3])[12], "");
}

// ---- --tour -------------------------------------------------------------------

TEST(ReadTour, LengthAndReserve)
{
    // Both parts are kept as the text typed, not as numbers, so "60,5" and "5." come back
    // unchanged. A missing reserve becomes "20". Exponents are accepted here, unlike in --sweep,
    // and only the form is checked: 1E5000 passes although it exceeds the range of an 80-bit
    // extended real.
    const struct {
        const char* value;
        const char* km;
        const char* reserve;
    } cases[] = {{"60", "60", "20"},      {"60:20", "60", "20"},
                 {"60,5:0", "60,5", "0"}, {"-1e3:+2.5", "-1e3", "+2.5"},
                 {".5:5.", ".5", "5."},   {"1E5000", "1E5000", "20"}};
    for (const auto& c : cases) {
        TourOption tour;
        ASSERT_EQ(ReadTour(c.value, tour), "") << c.value;
        EXPECT_EQ(tour.km, c.km);
        EXPECT_EQ(tour.reserve, c.reserve);
    }
    // Only the first colon separates, so "60:20:5" blames the reserve '20:5'. A colon with nothing
    // after it is an error and does not fall back to the default reserve.
    const struct {
        const char* value;
        const char* problem;
    } bad[] = {
        {"", "KM '' is not a number; give KM[:RESERVE], e.g. 60:20"},
        {"sechzig", "KM 'sechzig' is not a number; give KM[:RESERVE], e.g. 60:20"},
        {"60:", "RESERVE '' is not a number; give KM[:RESERVE], e.g. 60:20"},
        {"60:20:5", "RESERVE '20:5' is not a number; give KM[:RESERVE], e.g. 60:20"},
        {"60 km", "KM '60 km' is not a number; give KM[:RESERVE], e.g. 60:20"},
        {"1e", "KM '1e' is not a number; give KM[:RESERVE], e.g. 60:20"},
        {".", "KM '.' is not a number; give KM[:RESERVE], e.g. 60:20"},
        {"60:20%", "RESERVE '20%' is not a number; give KM[:RESERVE], e.g. 60:20"},
    };
    for (const auto& c : bad) {
        TourOption tour;
        EXPECT_EQ(ReadTour(c.value, tour), c.problem) << c.value;
    }
}

TEST(PivekCalcTour, ThreeFieldsAtTheEndOfEachLine)
{
    // Three kinds of line: a full trip, one with only the battery given, and one whose two
    // trailing TABs make twelve fields. Fields are counted by TABs, so empty ones count as well.
    const Outcome run =
        RunWith({"--tour=60", "--separator", ","}, kTrip + "\n100\n" + kTrip + "\t\t\n");
    EXPECT_EQ(run.status, kExitNotAllTrips);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u);
    std::vector<std::string> fields = Fields(lines[0]);
    // The usual twelve fields and the three of the tour: arrival text, its colour and the speed
    // advice at 12, 13 and 14.
    ASSERT_EQ(fields.size(), 15u);
    EXPECT_EQ(fields[7], "Reichweite: 87,15 km");
    EXPECT_EQ(fields[12], "Akku bei Ankunft: 117 Wh (23 %)");
    EXPECT_EQ(fields[13], "clGreen");
    EXPECT_EQ(fields[14], "Mit 20 % Reserve höchstens 21,0 km/h im Schnitt");
    // A battery of 100 Wh and nothing else: no force, no need, no speed limit.
    fields = Fields(lines[1]);
    EXPECT_EQ(fields[12], "Akku bei Ankunft: 100 Wh (100 %)");
    EXPECT_EQ(fields[13], "clGreen");
    EXPECT_EQ(fields[14], "Mit 20 % Reserve bei jedem Schnitt bis 100 km/h zu schaffen");
    fields = Fields(lines[2]);
    ASSERT_EQ(fields.size(), 15u);
    // A line that is not a trip repeats its error in both tour texts and has "-" for the colour,
    // so the number of fields stays the same.
    EXPECT_EQ(fields[11], "Zu viele Felder: 12 statt 10");
    EXPECT_EQ(fields[12], "Zu viele Felder: 12 statt 10");
    EXPECT_EQ(fields[13], "-");
    EXPECT_EQ(fields[14], "Zu viele Felder: 12 statt 10");
}

TEST(PivekCalcTour, AFailedComputationShowsItsMessageWithoutAColour)
{
    // 1e4930 still fits an 80-bit extended real, whose largest value is about 1.19e4932, but a
    // further factor of 1000 does not. The length is therefore accepted as an option and the
    // overflow arises only in computing the tour.
    const Outcome run = RunWith({"--tour", "1e4930:20"}, kTrip + "\n");
    const std::vector<std::string> fields = Fields(Lines(run.out).at(0));
    ASSERT_EQ(fields.size(), 15u);
    EXPECT_EQ(fields[11], ""); // the trip itself calculates
    EXPECT_EQ(fields[12], "Gleitkommaüberlauf");
    EXPECT_EQ(fields[13], "-");
    EXPECT_EQ(fields[14], "Gleitkommaüberlauf");
}

TEST(PivekCalcTour, WithASweepTheValueFirstAndTheTourLast)
{
    const Outcome run = RunWith({"--sweep", "kmh=20:22:1", "--tour", "60:20"}, kTrip + "\n");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u);
    const std::vector<std::string> first = Fields(lines[0]);
    // One field for the value, twelve for the trip and three for the tour. Each index is one
    // higher than without a sweep: the range is at 8, the arrival at 13 and the speed advice at
    // 15.
    ASSERT_EQ(first.size(), 16u);
    EXPECT_EQ(first[0], "20");
    EXPECT_EQ(first[8], "Reichweite: 87.15 km");
    EXPECT_EQ(first[13], "Akku bei Ankunft: 117 Wh (23 %)");
    // The tour check of each line is that of its trip: the arrival changes with
    // the speed, the fastest speed does not.
    EXPECT_NE(Fields(lines[2])[13], first[13]);
    for (const std::string& line : lines)
        EXPECT_EQ(Fields(line)[15], "Mit 20 % Reserve höchstens 21.0 km/h im Schnitt");
}

// ---- the command line -----------------------------------------------------------

TEST(PivekCalcPlanOptions, BadValuesEndWithStatusTwoAndAMessage)
{
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--sweep", "kmh=5:45:0"}, "pivek-calc: --sweep: STEP is 0\n"},
        {{"--sweep=akku"}, "pivek-calc: --sweep: give FIELD=FROM:TO:STEP, e.g. kmh=5:45:1\n"},
        {{"--tour", "x"},
         "pivek-calc: --tour: KM 'x' is not a number; give KM[:RESERVE], e.g. "
         "60:20\n"},
        {{"--tour", "60", "--tour", "70"}, "pivek-calc: --tour: give it once\n"},
        {{"--sweep", "m=1:2:1", "--sweep", "h=1:2:1"}, "pivek-calc: --sweep: give it once\n"},
        // The first bad value is named.
        {{"--sweep", "kmh=1:0:1", "--tour", "y"},
         "pivek-calc: --sweep: TO lies below FROM; count down with a negative STEP\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = RunWith(c.arguments, kTrip + "\n");
        EXPECT_EQ(run.status, kExitUnusable) << c.message;
        // The input holds a good trip, yet nothing is written for it: a bad option ends the run
        // before any result.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.errors, c.message);
    }
    // Without a value, the value the option needs, with the usage.
    for (const auto& [option, value] :
         {std::pair{"--sweep", "FIELD=FROM:TO:STEP"}, std::pair{"--tour", "KM[:RESERVE]"}}) {
        // The option is the last argument, so nothing follows that could be its value. Unlike a
        // bad value, this also prints the usage, so only the start of the error text is compared.
        const Outcome run = RunWith({option}, kTrip + "\n");
        EXPECT_EQ(run.status, kExitUnusable);
        EXPECT_TRUE(run.errors.starts_with(std::string("pivek-calc: command line: option '") +
                                           option + "' needs a value: " + option + " " + value +
                                           "\n\nUsage: pivek-calc"))
            << run.errors;
    }
}

TEST(PivekCalcPlanOptions, HelpDescribesThem)
{
    const Outcome run = RunWith({"--help"}, "");
    EXPECT_EQ(run.status, kExitDone);
    for (const char* words : {"--sweep FIELD=FROM:TO:STEP", "--tour KM[:RESERVE]",
                              "akku, pn, m, wreib, h,", "Akku bei Ankunft"})
        EXPECT_NE(run.out.find(words), std::string::npos) << words;
    // The synopsis names them before the end of the options, and no line of
    // the help is wider than a terminal of 80 columns.
    const size_t sweep = run.out.find("[--sweep FIELD=FROM:TO:STEP]");
    // The brackets find the entries in the synopsis and not the descriptions, which name the
    // options without them. A text that is not found gives npos, the largest size_t, and so fails
    // the comparison that has it on the left.
    const size_t tour = run.out.find("[--tour KM[:RESERVE]]");
    const size_t end = run.out.find("[--]");
    EXPECT_LT(sweep, tour);
    EXPECT_LT(tour, end);
    EXPECT_LT(end, run.out.find("pivek-calc --help | --version"));
    for (const std::string& line : Lines(run.out)) {
        size_t columns = 0;
        // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
        // skipped. An "ö", bytes C3 B6, counts as one column.
        for (unsigned char c : line) columns += (c & 0xC0) != 0x80;
        EXPECT_LE(columns, 79u) << line;
    }
}

} // namespace
