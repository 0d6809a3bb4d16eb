/*
 * Checks the numbers the trip model computes, apart from how they are shown. The tests change
 * texts in the fixture's window, run the reading and the model over them, and inspect the shared
 * `state` that the run fills in. Rounded decimals are compared within a tolerance; where the
 * rounding or the order of operations matters, the comparison is exact. `state` outlives a run, so
 * some tests plant old values in it to see what the next run replaces.
 */
#include <cmath>
#include <vector>

#include "calcfixture.h"
#include "extendedtesting.h"

using namespace pivek;

namespace {

// |actual - expected| within the precision the expected value is stated with.
void ExpectClose(Extended actual, double expected, double tolerance, const char* what)
{
    // The comparison is made in double, which cannot show the last bits of an Extended. The
    // tolerance is usually half a unit of the last stated digit: 47.561 goes with 5e-4.
    EXPECT_NEAR(ApproxDouble(actual), expected, tolerance) << what;
}

Extended OneUlpAbove(Extended x)
{
    return NextAfter(x, kInfinity);
}
Extended OneUlpBelow(Extended x)
{
    return NextAfter(x, -kInfinity);
}

// Derived quantities, grouped as the readout forms them.
Extended Pr(const ModelState& s)
{
    return s.Fr * s.v;
}
Extended Pw(const ModelState& s)
{
    // With a tail wind faster than the vehicle both factors turn negative, so the product stays
    // positive: -2.778 * -1.7361 gives about 4.82.
    return (s.v + s.vw) * s.Fw;
}
Extended Prw(const ModelState& s)
{
    return ((s.v + s.vw) * s.Fw) + (s.Fr * s.v);
}

class Model : public CalcFixture {
  protected:
    void RunModelOnly() { RunModel(state, ReadTrip(Texts())); }
};

TEST_F(Model, InitialTexts)
{
    RunModelOnly();
    const ModelState& s = state;
    EXPECT_EQ(s.E, 1800000);
    EXPECT_EQ(s.Pn, 250);
    EXPECT_EQ(s.m, 100);
    EXPECT_EQ(s.Fg, OneUlpAbove(981)); // 100 * 9.81 rounds up
    // 0.001 has no exact binary form, and the product lands one representable step below 1800; a
    // comparison with 1800 itself would fail.
    EXPECT_EQ(s.E * 0.001_x, OneUlpBelow(1800));
    ExpectClose(s.mue, 0.008727, 5e-7, "mue");
    ExpectClose(s.Fr, 8.56106, 5e-6, "Fr");
    ExpectClose(s.Wh, 294300, 0.5, "Wh");
    ExpectClose(s.v, 5.55556, 5e-6, "v");
    EXPECT_EQ(s.nstop, 100);
    ExpectClose(s.Wa, 154320.99, 0.005, "Wa");
    EXPECT_EQ(s.cw, 0.75_x);
    EXPECT_EQ(s.A, 0.5_x);
    EXPECT_EQ(s.vw, 0);
    ExpectClose(s.Fw, 6.94444, 5e-6, "Fw");
    // (1800000 - 294300 - 154320.99) / (8.56106 + 6.94444) gives about 87154.8.
    ExpectClose(s.s, 87154.81, 0.005, "s");
    ExpectClose(Pr(s), 47.561, 5e-4, "Pr");
    ExpectClose(Pw(s), 38.580, 5e-4, "Pw");
    ExpectClose(Prw(s), 86.142, 5e-4, "Prw");
    ExpectClose(Prw(s) / s.Pn, 0.344567, 5e-7, "PowerRatio");
    ExpectClose((s.Fr * s.s) / s.E, 0.41452, 5e-6, "friction share");
    ExpectClose(s.Wh / s.E, 0.16350, 5e-6, "climb share");
    ExpectClose(s.Wa / s.E, 0.085734, 5e-7, "acceleration share");
    ExpectClose((s.Fw * s.s) / s.E, 0.33625, 5e-6, "air-drag share");
    // The four shares account for the whole battery.
    const Extended total = (s.Fr * s.s) / s.E + s.Wh / s.E + s.Wa / s.E + (s.Fw * s.s) / s.E;
    EXPECT_NEAR(ApproxDouble(total), 1.0, 1e-15);
}

// The model after one change of the initial texts: each quantity within the
// precision its expected value is stated with.
struct Near {
    const char* what;
    // A function rather than a pointer to member, so that a row can name a stored field, through
    // Fw or Range, as well as a computed quantity such as PowerRatio.
    Extended (*of)(const ModelState&);
    double expected;
    double tolerance;
};

struct OneChange {
    const char* name;
    EditId edit;
    const char* text;
    std::vector<Near> quantities;
};

Extended Fw(const ModelState& s)
{
    return s.Fw;
}
Extended Range(const ModelState& s)
{
    return s.s;
}
Extended AirSpeed(const ModelState& s)
{
    return s.v + s.vw;
}
Extended PowerRatio(const ModelState& s)
{
    return Prw(s) / s.Pn;
}
Extended FrictionShare(const ModelState& s)
{
    return (s.Fr * s.s) / s.E;
}
Extended AirDragShare(const ModelState& s)
{
    return (s.Fw * s.s) / s.E;
}

const OneChange kOneChange[] = {
    {"head wind 10 km/h",
     EditId::vwind,
     "10",
     {{"Fw", Fw, 15.625, 1e-15},
      {"s", Range, 55874.3, 0.05},
      {"Pw", Pw, 130.21, 0.005},
      {"PowerRatio", PowerRatio, 0.71108, 5e-6}}},
    {"tail wind faster than the vehicle pushes",
     EditId::vwind,
     "-30",
     {{"v + vw", AirSpeed, -2.778, 5e-4},
      {"Fw", Fw, -1.7361, 5e-5},
      {"s", Range, 198005.8, 0.05},
      {"Pw", Pw, 4.8225, 5e-5},
      {"air-drag share", AirDragShare, -0.19098, 5e-6},
      {"friction share", FrictionShare, 0.94174, 5e-6}}},
    {"small battery gives a negative range", EditId::akku, "100", {{"s", Range, -5715.45, 0.005}}},
    {"speed 45 km/h", EditId::kmh, "45", {{"PowerRatio", PowerRatio, 2.1859, 5e-5}}},
};

TEST_F(Model, OneChangeFromTheInitialTexts)
{
    for (const OneChange& c : kOneChange) {
        SCOPED_TRACE(c.name);
        // Both resets keep the rows independent. Without the first, the row with battery 100 would
        // still have the wind of -30 from the row before it; without the second, a field the model
        // failed to set would keep the previous row's result.
        window.Reset();
        state = ModelState{};
        window.edit(c.edit) = c.text;
        RunModelOnly();
        for (const Near& q : c.quantities)
            ExpectClose(q.of(state), q.expected, q.tolerance, q.what);
    }
}

TEST_F(Model, SmallBatteryLeavesLessThanClimbAndAccelerationsNeed)
{
    Type({{EditId::akku, "100"}});
    RunModelOnly();
    EXPECT_LT(state.E - state.Wh - state.Wa, 0);
}

TEST_F(Model, TailWindAsFastAsTheVehicle)
{
    Type({{EditId::vwind, "-20"}});
    RunModelOnly();
    EXPECT_EQ(state.v + state.vw, 0);
    EXPECT_EQ(state.Fw, 0);
    ExpectClose(state.s, 157851.9, 0.05, "s");
    // Equal to the last bit, because adding a zero Fw to Fr changes nothing in the divisor.
    EXPECT_EQ((state.E - state.Wh - state.Wa) / state.Fr, state.s);
    EXPECT_EQ(Pw(state), 0);
}

TEST_F(Model, NoResistingForceGivesNoRangeWithoutDividing)
{
    state.s = 12345; // a previous run's range is replaced
    // Zero friction and a wind that cancels the speed make both terms of the divisor zero, the one
    // case in which the range cannot be a quotient.
    Type({{EditId::wreib, "0"}, {EditId::vwind, "-20"}});
    RunModelOnly();
    EXPECT_EQ(state.Fw + state.Fr, 0);
    EXPECT_EQ(state.s, 0);
}

TEST_F(Model, TextsThatAreNoNumbersCountAsZero)
{
    RunModelOnly(); // a previous run with every field non-zero
    // Alternates empty texts with words, so that both kinds of unreadable text are covered in one
    // run.
    for (EditId id : kAllEdits) window.edit(id) = (Index(id) % 2) ? "" : "keine Zahl";
    RunModelOnly();
    const Extended fields[] = {state.E,  state.Pn, state.m,     state.Fg, state.mue,
                               state.Wh, state.v,  state.nstop, state.Wa, state.cw,
                               state.A,  state.vw, state.Fw,    state.Fr, state.s};
    for (Extended f : fields) EXPECT_EQ(f, 0);
}

TEST_F(Model, WindIsReadBeforeTheArea)
{
    // The wind fails to read: the area, read after it, keeps its old value.
    Type({{EditId::vwind, "1e5000"}, {EditId::awind, "0.5"}});
    // A marker that the text "0.5" cannot yield: finding it afterwards shows that the run ended
    // before A was assigned, while cw had already been set.
    state.A = 42;
    EXPECT_THROW(RunModelOnly(), FloatError);
    EXPECT_EQ(state.cw, 0.75_x);
    EXPECT_EQ(state.A, 42);
}

} // namespace
