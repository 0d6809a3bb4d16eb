/*
 * Types texts into an in-memory window, runs the recalculation and compares the label texts,
 * colours and model fields it leaves behind. The edits go in first, Run turns a raised FloatError
 * into its message, and the labels are read afterwards. A label that a run does not write keeps
 * what it had, so several expectations are about what stays unchanged. The threshold tests bypass
 * the edit texts and hand a prepared model straight to the readout. Window and model belong to one
 * test, but the decimal separator is shared by the whole program and has to be put back.
 */
#include <cmath>
#include <string>
#include <vector>

#include "calcfixture.h"
#include "extendedtesting.h"
#include "pivekform.h" // the labels' names in the messages
#include "utilstr.h"

using namespace pivek;

namespace {

using L = ResultLabel;
using C = NamedColour;

// Gives its tests their suite name; gtest builds a new window and model for each of them.
class Readout : public CalcFixture {};

TEST_F(Readout, WorkedExampleWithTheInitialTexts)
{
    ASSERT_EQ(Run(), std::nullopt);
    for (ResultLabel id : kAllResultLabels)
        EXPECT_EQ(Text(id), kWorkedExample[Index(id)]) << LabelName(id);
    EXPECT_EQ(Colour(L::reichweite), C::clGreen);
    EXPECT_EQ(Colour(L::leistung), C::clGreen);
    for (ResultLabel id : kAllResultLabels) {
        if (id != L::reichweite && id != L::leistung) {
            EXPECT_EQ(Colour(id), std::nullopt) << LabelName(id);
        }
    }
}

TEST_F(Readout, WorkedExampleWithADecimalComma)
{
    // The separator outlives the test, and a failed ASSERT returns at once, so the point is put
    // back before the first check.
    SetDecimalSeparator(",");
    const auto error = Run();
    SetDecimalSeparator(".");
    ASSERT_EQ(error, std::nullopt);
    EXPECT_EQ(Text(L::mue), "mue= 0,00873,  Fr= 8,6 N  (41 %)  Pr= 48 W");
    EXPECT_EQ(Text(L::v), "v= 5,6 m/s");
    EXPECT_EQ(Text(L::wind), "Fw= 6,9 N  (34 %)  Pw= 39 W");
    EXPECT_EQ(Text(L::reichweite), "Reichweite: 87,15 km");
    EXPECT_EQ(Text(L::eakku), "E= 1800 kJ  (100 %)");
}

// An empty colour means that no colour has been set on the label, not that the colour is left
// unchecked.
struct ExpectedLine {
    ResultLabel label;
    std::optional<NamedColour> colour;
    std::string text;
};

// Labels missing from `lines` are not compared. `change` is laid over the initial texts, so an
// edit it does not name keeps its start value.
struct ChangeCase {
    const char* name;
    std::vector<std::pair<EditId, const char*>> change;
    std::vector<ExpectedLine> lines;
};

// One change from the initial texts per case, on a window that has not run yet.
const ChangeCase kChanges[] = {
    {"tail wind faster than the vehicle",
     {{EditId::vwind, "-30"}},
     {{L::mue, {}, "mue= 0.00873,  Fr= 8.6 N  (94 %)  Pr= 48 W"},
      {L::wind, {}, "Fw= -1.7 N  (-19 %)  Pw= 5 W"},
      {L::reichweite, C::clGreen, "Reichweite: 198 km"},
      {L::leistung, C::clGreen, "Leistung (Reibung+Luftwiderstand) Prw: 52 W (21%)"}}},
    {"battery too small for climb and accelerations",
     {{EditId::akku, "100"}},
     {{L::eakku, {}, "E= 360 kJ  (100 %)"},
      {L::mue, {}, "mue= 0.00873,  Fr= 8.6 N  (-14 %)  Pr= 48 W"},
      {L::eh, {}, "Wh= 294 kJ  (82 %)"},
      {L::wa, {}, "Wa= 154 kJ  (43 %)"},
      {L::wind, {}, "Fw= 6.9 N  (-11 %)  Pw= 39 W"},
      {L::reichweite, C::clRed, "Reichweite: -5.715 km"}}},
    {"climb 3000 m",
     {{EditId::h, "3000"}},
     {{L::eh, {}, "Wh= 2943 kJ  (164 %)"}, {L::reichweite, C::clRed, "Reichweite: -83.67 km"}}},
    {"speed 45 km/h",
     {{EditId::kmh, "45"}},
     {{L::v, {}, "v= 12.5 m/s"},
      {L::reichweite, C::clYellow, "Reichweite: 16.57 km"},
      {L::leistung, C::clRed, "Leistung (Reibung+Luftwiderstand) Prw: 546 W (219%)"}}},
    {"rated power 90 W",
     {{EditId::pn, "90"}},
     {{L::leistung, C::clYellow, "Leistung (Reibung+Luftwiderstand) Prw: 86 W (96%)"}}},
    {"rated power 75 W: 115 per cent shown, still yellow",
     {{EditId::pn, "75"}},
     {{L::leistung, C::clYellow, "Leistung (Reibung+Luftwiderstand) Prw: 86 W (115%)"}}},
    {"rated power 74 W",
     {{EditId::pn, "74"}},
     {{L::leistung, C::clRed, "Leistung (Reibung+Luftwiderstand) Prw: 86 W (116%)"}}},
    {"no friction, tail wind as fast as the vehicle",
     {{EditId::wreib, "0"}, {EditId::vwind, "-20"}},
     {{L::mue, {}, "mue= 0,  Fr= 0.0 N  (0 %)  Pr= 0 W"},
      {L::wind, {}, "Fw= 0.0 N  (0 %)  Pw= 0 W"},
      {L::reichweite, C::clYellow, "Reichweite: 0 km"},
      {L::leistung, C::clGreen, "Leistung (Reibung+Luftwiderstand) Prw: 0 W (0%)"}}},
    {"all ten texts empty",
     {{EditId::akku, ""},
      {EditId::pn, ""},
      {EditId::m, ""},
      {EditId::wreib, ""},
      {EditId::h, ""},
      {EditId::kmh, ""},
      {EditId::nstop, ""},
      {EditId::cw, ""},
      {EditId::awind, ""},
      {EditId::vwind, ""}},
     {{L::eakku, {}, "E= 0 kJ  (100 %)"},
      {L::fgewicht, {}, "F= 0 N"},
      {L::mue, {}, "Label_mue"},
      {L::eh, {}, "Label_eh"},
      {L::v, {}, "Label_v"},
      {L::wa, {}, "Label_wa"},
      {L::wind, {}, "Label2"},
      {L::reichweite, C::clRed, "Reichweite: 0 km"},
      {L::leistung, {}, ""}}},
    {"a comma in a typed number",
     {{EditId::wreib, "0,5"}, {EditId::cw, "0,75"}},
     {{L::mue, {}, "mue= 0.00873,  Fr= 8.6 N  (41 %)  Pr= 48 W"},
      {L::reichweite, C::clGreen, "Reichweite: 87.15 km"}}},
};

// The power cases straddle the upper limit of yellow: 86 W of 75 W is about 1.147, shown as 115 %
// and yellow, while 86 W of 74 W is about 1.162, shown as 116 % and red.
TEST_F(Readout, OneChangeFromTheInitialTexts)
{
    for (const ChangeCase& c : kChanges) {
        // Both have to start afresh for each case: with all texts empty the detail lines are not
        // written, and the expected "Label_mue" would otherwise be the text of the case before.
        window.Reset();
        state = ModelState{};
        for (const auto& [id, text] : c.change) window.edit(id) = text;
        ASSERT_EQ(Run(), std::nullopt) << c.name;
        for (const ExpectedLine& line : c.lines) {
            EXPECT_EQ(Text(line.label), line.text) << c.name << ": " << LabelName(line.label);
            EXPECT_EQ(Colour(line.label), line.colour) << c.name << ": " << LabelName(line.label);
        }
    }
}

// With no battery energy the five detail lines are not written, so they go on showing the first
// run's figures next to "E= 0 kJ". The range line is written, as 0 km in red.
TEST_F(Readout, EmptiedBatteryKeepsTheDetailLinesOfThePreviousRun)
{
    ASSERT_EQ(Run(), std::nullopt);
    Type({{EditId::akku, ""}});
    ASSERT_EQ(Run(), std::nullopt);
    EXPECT_EQ(Text(L::eakku), "E= 0 kJ  (100 %)");
    EXPECT_EQ(Text(L::fgewicht), "F= 981 N");
    for (ResultLabel id : {L::mue, L::eh, L::v, L::wa, L::wind})
        EXPECT_EQ(Text(id), kWorkedExample[Index(id)]) << LabelName(id);
    EXPECT_EQ(Text(L::reichweite), "Reichweite: 0 km");
    EXPECT_EQ(Colour(L::reichweite), C::clRed);
    EXPECT_EQ(Text(L::leistung), "Leistung (Reibung+Luftwiderstand) Prw: 86 W (34%)");
    EXPECT_EQ(Colour(L::leistung), C::clGreen);
}

// The run at 45 km/h turns the power line red first. Red differs from the green of the initial
// texts, so finding it after the later runs shows that the colour was left alone while the text
// was emptied. "abc" is not a number and reads as 0, like the typed "0".
TEST_F(Readout, RatedPowerNotPositiveEmptiesThePowerLineAndKeepsItsColour)
{
    Type({{EditId::kmh, "45"}});
    ASSERT_EQ(Run(), std::nullopt);
    ASSERT_EQ(Colour(L::leistung), C::clRed);
    for (const char* pn : {"0", "-250", "abc"}) {
        Type({{EditId::pn, pn}});
        ASSERT_EQ(Run(), std::nullopt);
        EXPECT_EQ(Text(L::leistung), "") << pn;
        EXPECT_EQ(Colour(L::leistung), C::clRed) << pn;
        EXPECT_EQ(Text(L::reichweite), "Reichweite: 16.57 km") << pn;
    }
}

// The colour thresholds, on a model built to land exactly on them.
class Thresholds : public CalcFixture {
  protected:
    // Calculate would derive s and Fw from the edit texts and replace the values a test has set,
    // so the readout runs on the state directly. The lines are new in each call and carry nothing
    // over from the previous case.
    void ShowReadout()
    {
        ReadoutLines lines;
        RunReadout(state, NumberFormat(), lines);
        ShowResults(lines, window);
    }

    // E must be positive, since without battery energy the range line is red at 0 km, where these
    // tests expect yellow. Pn must be positive, since otherwise the power line is empty and gets
    // no colour; the value 1 makes the power ratio equal to Prw.
    void SetUp() override
    {
        state.E = 1;
        state.Pn = 1;
        state.v = 1;
    }
};

// Yellow runs from 0 to 50000 m with both ends included; the next representable value above 50000
// is already green. Negative zero compares equal to 0 and stays yellow, while -1e-4000, far too
// small for a double but not for an Extended, is truly below 0 and red.
TEST_F(Thresholds, RangeColourAtFiftyKilometres)
{
    const struct {
        Extended s;
        NamedColour colour;
    } cases[] = {{50000, C::clYellow},   {NextAfter(50000.0_x, kInfinity), C::clGreen},
                 {0, C::clYellow},       {-0.0_x, C::clYellow},
                 {-1e-4000_x, C::clRed}, {1, C::clYellow}};
    for (const auto& c : cases) {
        state.s = c.s;
        ShowReadout();
        EXPECT_EQ(Colour(L::reichweite), c.colour) << ApproxDouble(c.s);
    }
}

// Both limits belong to yellow. NextAfter moves by one representable value, so a comparison
// changed from < to <=, or a limit rounded differently, shows up as a wrong colour.
TEST_F(Thresholds, PowerColourAtNinetyAndHundredFifteenPerCent)
{
    // Prw = (v + vw) * Fw + Fr * v = Fw when v = 1, vw = 0, Fr = 0; Pn = 1.
    const struct {
        Extended ratio;
        NamedColour colour;
    } cases[] = {{0.9_x, C::clYellow},
                 {NextAfter(0.9_x, 0.0_x), C::clGreen},
                 {1.15_x, C::clYellow},
                 {NextAfter(1.15_x, kInfinity), C::clRed},
                 {0, C::clGreen}};
    for (const auto& c : cases) {
        state.Fw = c.ratio;
        ShowReadout();
        EXPECT_EQ(Colour(L::leistung), c.colour) << ApproxDouble(c.ratio);
    }
}

// The ratio is taken times 100 and rounded to a whole number: 0.4145 gives 41, and 0.005, half a
// per cent, goes up to 1. -0.004 is -0.4 per cent and appears as 0 without a minus sign.
TEST(PercentSuffix, WholePerCentBehindABlank)
{
    const NumberFormat point;
    EXPECT_EQ(PercentSuffix(0.4145_x, point), " (41 %)");
    EXPECT_EQ(PercentSuffix(1, point), " (100 %)");
    EXPECT_EQ(PercentSuffix(-0.19098_x, point), " (-19 %)");
    EXPECT_EQ(PercentSuffix(0.005_x, point), " (1 %)");
    EXPECT_EQ(PercentSuffix(-0.004_x, point), " (0 %)");
}

class Failures : public CalcFixture {};

// Mass and speed are each within the range, whose end is near 1.2e4932, but their product is not:
// 1e3000 times 1e3000 / 3.6 is about 2.8e5999. The model therefore stops midway, with its earlier
// fields new and its later ones old.
TEST_F(Failures, OverflowInTheModelChangesNoLabel)
{
    ASSERT_EQ(Run(), std::nullopt);
    const ModelState before = state;
    Type({{EditId::m, "1e3000"}, {EditId::kmh, "1e3000"}});
    EXPECT_EQ(Run(), "Gleitkommaüberlauf");

    // E to nstop carry the new values ...
    EXPECT_EQ(state.E, before.E);
    EXPECT_EQ(state.m, 1e3000_x);
    // Compared exactly, so the expression has to use the model's factors: a different way of
    // forming the product could differ in the last bit.
    EXPECT_EQ(state.Fg, 1e3000_x * 9.81_x);
    EXPECT_EQ(state.Wh, 300 * state.Fg);
    EXPECT_EQ(state.v, 1e3000_x / 3.6_x);
    EXPECT_EQ(state.nstop, 100);
    // ... Wa to s the previous run's.
    EXPECT_EQ(state.Wa, before.Wa);
    EXPECT_EQ(state.cw, before.cw);
    EXPECT_EQ(state.A, before.A);
    EXPECT_EQ(state.vw, before.vw);
    EXPECT_EQ(state.Fw, before.Fw);
    EXPECT_EQ(state.Fr, state.Fg * state.mue); // the friction force was formed before the failure
    EXPECT_EQ(state.s, before.s);

    // The readout is not reached when the model fails, so texts and colours are still those of the
    // first run.
    for (ResultLabel id : kAllResultLabels)
        EXPECT_EQ(Text(id), kWorkedExample[Index(id)]) << LabelName(id);
    EXPECT_EQ(Colour(L::reichweite), C::clGreen);
    EXPECT_EQ(Colour(L::leistung), C::clGreen);

    // The next change runs again from the texts as typed.
    Type({{EditId::m, "100"}, {EditId::kmh, "20"}});
    // Back at the first run's texts, Wa and s must come out bit for bit as before: nothing the
    // failed run left in the state may enter the result.
    ASSERT_EQ(Run(), std::nullopt);
    EXPECT_EQ(state.Wa, before.Wa);
    EXPECT_EQ(state.s, before.s);
}

// A capacity of 100 gives 360 kJ, so 1e-4926 gives 3.6e-4923 J. The climb takes 981 N times 1e10
// m, about 9.8e12 J, and dividing an energy of that size by the battery's leads to about 1e4935,
// beyond the range. The initial climb would be too small for this. The energy line comes before
// the share and shows the tiny value as 0 kJ.
TEST_F(Failures, OverflowInTheReadoutKeepsTheLinesWrittenBeforeIt)
{
    ASSERT_EQ(Run(), std::nullopt);
    // A tiny positive battery energy: the friction share overflows.
    Type({{EditId::akku, "1e-4926"}, {EditId::h, "1e10"}});
    EXPECT_EQ(Run(), "Gleitkommaüberlauf");
    EXPECT_EQ(Text(L::eakku), "E= 0 kJ  (100 %)");
    EXPECT_EQ(Text(L::fgewicht), "F= 981 N");
    for (ResultLabel id : {L::mue, L::eh, L::v, L::wa, L::wind, L::reichweite, L::leistung})
        EXPECT_EQ(Text(id), kWorkedExample[Index(id)]) << LabelName(id);
    EXPECT_EQ(Colour(L::reichweite), C::clGreen);
}

// Angles are converted before the tangent checks them: 1e21 degrees is about 1.7e19 radians and
// -6e20 about -1.05e19, both beyond 2^63 = 9.2e18 in magnitude. The first text, 1e5000, already
// overflows while it is read. These errors come before the readout, so the labels still have their
// initial texts.
TEST_F(Failures, ErrorsOfReadingAndOfTheTangent)
{
    const struct {
        EditId edit;
        const char* text;
        const char* message;
    } cases[] = {
        {EditId::akku, "1e5000", "Gleitkommaüberlauf"},
        {EditId::wreib, "1e21", "Ungültige Gleitkommaoperation"},
        {EditId::wreib, "-6e20", "Ungültige Gleitkommaoperation"},
        {EditId::wreib, "1e4932", "Gleitkommaüberlauf"},  // degrees times pi
        {EditId::vwind, "-1e4932", "Gleitkommaüberlauf"}, // square of the air speed
    };
    for (const auto& c : cases) {
        window.Reset();
        state = ModelState{};
        window.edit(c.edit) = c.text;
        EXPECT_EQ(Run(), c.message) << c.text;
        for (ResultLabel id : kAllResultLabels)
            EXPECT_EQ(Text(id), InitialLabelText(id)) << c.text << " " << LabelName(id);
    }
}

// The tangent raises before mue is assigned. The zeros are the values of a new model, while E and
// Fg, formed earlier, already hold this run's results.
TEST_F(Failures, InvalidTangentStopsAtTheFrictionCoefficient)
{
    Type({{EditId::wreib, "1e21"}});
    EXPECT_EQ(Run(), "Ungültige Gleitkommaoperation");
    EXPECT_EQ(state.E, 1800000);
    EXPECT_EQ(state.Fg, 100 * 9.81_x);
    EXPECT_EQ(state.mue, 0);
    EXPECT_EQ(state.Fr, 0);
}

} // namespace
