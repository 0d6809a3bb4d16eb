// The recalculation as a function of its texts and format, and the window's
// Calculate as its adapter.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calcfixture.h"
#include "evaluate.h"
#include "extendedtesting.h"
#include "pivekform.h" // the labels' names in the messages

using namespace pivek;

namespace {

using L = ResultLabel;
using C = NamedColour;

// Returns a new set on each call, so a test can overwrite single texts without touching another's
// input.
TripTexts StartTexts()
{
    TripTexts texts;
    for (EditId id : kAllEdits) texts[Index(id)] = InitialEditText(id);
    return texts;
}

TEST(Evaluate, WorkedExampleWithTheFormatItIsHanded)
{
    // If Evaluate consulted the setting, a "#" would turn up in the texts, as in "v= 5#6 m/s".
    SetDecimalSeparator("#"); // the window's setting plays no part
    const Evaluation point = Evaluate(StartTexts(), NumberFormat());
    const Evaluation comma = Evaluate(StartTexts(), NumberFormat(","));
    SetDecimalSeparator(".");
    EXPECT_EQ(point.error, std::nullopt);
    EXPECT_EQ(point.ErrorMessage(), "");
    for (ResultLabel id : kAllResultLabels) {
        EXPECT_TRUE(point.lines[Index(id)].written) << LabelName(id);
        EXPECT_EQ(point.lines[Index(id)].text, kWorkedExample[Index(id)]) << LabelName(id);
    }
    EXPECT_EQ(point.lines[Index(L::reichweite)].colour, C::clGreen);
    EXPECT_EQ(point.lines[Index(L::leistung)].colour, C::clGreen);
    EXPECT_EQ(point.lines[Index(L::v)].colour, std::nullopt);
    EXPECT_EQ(comma.lines[Index(L::reichweite)].text, "Reichweite: 87,15 km");
    EXPECT_EQ(comma.lines[Index(L::mue)].text, "mue= 0,00873,  Fr= 8,6 N  (41 %)  Pr= 48 W");
    // The label shows four digits, 87.15 km; this checks the metres behind it to the second
    // decimal.
    EXPECT_NEAR(ApproxDouble(point.state.s), 87154.81, 0.005);
}

TEST(Evaluate, WithFiveSignificantDigits)
{
    const Evaluation run = Evaluate(StartTexts(), NumberFormat(".", 5));
    EXPECT_EQ(run.lines[Index(L::v)].text, "v= 5.556 m/s");
    EXPECT_EQ(run.lines[Index(L::reichweite)].text, "Reichweite: 87.1548 km");
}

// Tells apart two things that look alike in a window: a line that was not written, and the power
// line, which with a rated power of 0 is written as an empty text without a colour.
TEST(Evaluate, NoBatteryLeavesTheDetailLinesUnwritten)
{
    TripTexts texts = StartTexts();
    texts[Index(EditId::akku)] = "";
    texts[Index(EditId::pn)] = "0";
    // Into an evaluation that holds a complete run: nothing of it is left marked.
    Evaluation run = Evaluate(StartTexts(), NumberFormat());
    // Clears the model but not the lines, so the lines are what the next run could wrongly carry
    // over.
    run.state = ModelState{};
    EvaluateInto(texts, NumberFormat(), run);
    EXPECT_EQ(run.error, std::nullopt);
    for (ResultLabel id : {L::mue, L::eh, L::v, L::wa, L::wind})
        EXPECT_FALSE(run.lines[Index(id)].written) << LabelName(id);
    EXPECT_EQ(run.lines[Index(L::reichweite)].text, "Reichweite: 0 km");
    EXPECT_EQ(run.lines[Index(L::reichweite)].colour, C::clRed);
    EXPECT_TRUE(run.lines[Index(L::leistung)].written);
    EXPECT_EQ(run.lines[Index(L::leistung)].text, "");
    EXPECT_EQ(run.lines[Index(L::leistung)].colour, std::nullopt);
}

// The evaluation starts without an earlier run, so what the failure prevented appears as lines not
// written and without colour, where a window would go on showing its old labels.
TEST(Evaluate, AFailureInTheReadoutKeepsTheLinesWrittenBeforeIt)
{
    TripTexts texts = StartTexts();
    texts[Index(EditId::akku)] = "1e-4926"; // the friction share overflows
    texts[Index(EditId::h)] = "1e10";
    const Evaluation run = Evaluate(texts, NumberFormat());
    EXPECT_EQ(run.error, FloatErrorKind::Overflow);
    EXPECT_EQ(run.ErrorMessage(), "Gleitkommaüberlauf");
    EXPECT_EQ(run.lines[Index(L::eakku)].text, "E= 0 kJ  (100 %)");
    EXPECT_EQ(run.lines[Index(L::fgewicht)].text, "F= 981 N");
    for (ResultLabel id : {L::mue, L::eh, L::v, L::wa, L::wind, L::reichweite, L::leistung}) {
        EXPECT_FALSE(run.lines[Index(id)].written) << LabelName(id);
        EXPECT_EQ(run.lines[Index(id)].colour, std::nullopt) << LabelName(id);
    }
}

// 7 and 8 are markers placed in the earlier state. The overflow comes from the product of mass and
// speed, before Wa is assigned, so both markers must survive while E and m are already new.
TEST(Evaluate, AFailureInTheModelWritesNothingAndKeepsTheLaterFields)
{
    ModelState previous;
    previous.Wa = 7;
    previous.s = 8;
    TripTexts texts = StartTexts();
    texts[Index(EditId::m)] = "1e3000";
    texts[Index(EditId::kmh)] = "1e3000";
    const Evaluation run = Evaluate(texts, NumberFormat(), previous);
    EXPECT_EQ(run.error, FloatErrorKind::Overflow);
    for (const ReadoutLine& line : run.lines) EXPECT_FALSE(line.written || line.colour);
    EXPECT_EQ(run.state.E, 1800000);
    EXPECT_EQ(run.state.m, 1e3000_x);
    EXPECT_EQ(run.state.Wa, 7);
    EXPECT_EQ(run.state.s, 8);
}

// In the second case the error kind shows which text was met first: 1e21 degrees is an invalid
// operation for the tangent, while 1e5000 overflows when read. The third case puts the same climb
// beside an angle of 0, which the tangent accepts, and so the climb's own error comes through.
TEST(Evaluate, AnUnreadableTextFailsWhereTheModelReadsIt)
{
    // The wind is read before the area, so the area keeps its old value; the
    // tangent fails before the unreadable climb is reached.
    const struct {
        EditId edit;
        const char* text;
        EditId second;
        const char* secondText;
        FloatErrorKind error;
    } cases[] = {
        {EditId::vwind, "1e5000", EditId::awind, "1e5000", FloatErrorKind::Overflow},
        {EditId::wreib, "1e21", EditId::h, "1e5000", FloatErrorKind::InvalidOperation},
        {EditId::h, "1e5000", EditId::wreib, "0", FloatErrorKind::Overflow},
    };
    for (const auto& c : cases) {
        ModelState previous;
        previous.A = 42;
        TripTexts texts = StartTexts();
        texts[Index(c.edit)] = c.text;
        texts[Index(c.second)] = c.secondText;
        const Evaluation run = Evaluate(texts, NumberFormat(), previous);
        EXPECT_EQ(run.error, c.error) << c.text;
        EXPECT_EQ(run.state.A, 42) << c.text;
    }
}

// A window that notes every call, in order.
class RecordingWindow : public WindowPort {
  public:
    std::vector<std::string> calls;
    MemoryWindow texts;

    // Input comes from the inner window, so a test sets it through `texts`. Writes to labels are
    // noted but not passed on, and the inner window's labels do not change.
    std::string EditText(EditId edit) override { return texts.EditText(edit); }
    void SetLabelText(ResultLabel label, std::string_view text) override
    {
        calls.push_back(std::string(LabelName(label)) + " text " + std::string(text));
    }
    void SetLabelColour(ResultLabel label, NamedColour colour) override
    {
        calls.push_back(std::string(LabelName(label)) + " colour " +
                        std::string(ColourName(colour)));
    }
};

// Comparing the whole list fixes the order and the number of calls: nine texts and two colours.
// Labels without a colour must cause no colour call at all.
TEST(CalculateAdapter, WritesInTheReadoutsOrderColourBeforeText)
{
    RecordingWindow window;
    ModelState state;
    Calculate(state, window, NumberFormat());
    std::vector<std::string> expected;
    for (ResultLabel id : kAllResultLabels) {
        if (id == L::reichweite || id == L::leistung)
            expected.push_back(std::string(LabelName(id)) + " colour clGreen");
        expected.push_back(std::string(LabelName(id)) + " text " + kWorkedExample[Index(id)]);
    }
    EXPECT_EQ(window.calls, expected);
}

TEST(CalculateAdapter, AFailedRunWritesWhatItReachedThenRaises)
{
    RecordingWindow window;
    window.texts.edit(EditId::akku) = "1e-4926";
    window.texts.edit(EditId::h) = "1e10";
    ModelState state;
    // A marker: the model replaces it if it runs to the end, which places the failure in the
    // readout.
    state.s = 5;
    try {
        Calculate(state, window, NumberFormat());
        // FAIL returns from the test, so the checks after the try block run only when the error
        // was raised.
        FAIL() << "no error raised";
    } catch (const FloatError& e) {
        EXPECT_EQ(e.kind(), FloatErrorKind::Overflow);
    }
    // The two lines finished before the overflow reach the window although the call ends in an
    // error; nothing is written for the line that failed or those after it.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"Label_eakku text E= 0 kJ  (100 %)",
                                                      "Label_fgewicht text F= 981 N"}));
    EXPECT_NE(state.s, 5); // the model completed; the readout failed
}

// The separator counts at the moment of the call: the label keeps its comma after the setting has
// gone back to the point.
TEST(CalculateAdapter, WithoutAFormatItUsesTheWindowsSetting)
{
    MemoryWindow window;
    ModelState state;
    SetDecimalSeparator(",");
    Calculate(state, window);
    SetDecimalSeparator(".");
    EXPECT_EQ(window.label(L::reichweite), "Reichweite: 87,15 km");
}

} // namespace
