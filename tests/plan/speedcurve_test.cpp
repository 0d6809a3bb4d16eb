/*
 * Checks the points that SpeedCurveOf computes for a trip, each with range, power, texts, colours
 * or an error. The start trip is held against fixed numbers; a set of unusual trips is held
 * against Evaluate, run once per point with that speed typed in, so curve and readout cannot drift
 * apart. The remaining tests cover a missing rated power, missing battery energy and failures at
 * some or all speeds.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "evaluate.h"
#include "extendedtesting.h"
#include "plantrip.h"
#include "speedcurve.h"

using namespace pivek;
using namespace pivek::plan;

namespace {

using E = EditId;
using C = NamedColour;

// The default format writes a decimal point, as in the 87.15 expected in the last test.
const NumberFormat kPoint;
const NumberFormat kComma(",");

// The index is the distance from the first speed, so 20 km/h is points[15]; a speed outside the
// curve makes at() throw. The result refers into the curve, which must outlive it.
const SpeedPoint& At(const SpeedCurve& curve, int kmh)
{
    return curve.points.at(static_cast<size_t>(kmh - kCurveFirstKmh));
}

TEST(SpeedCurve, OnePointPerKmhFromFiveToFortyFive)
{
    // The Trip is a temporary whose texts are gone after this statement, so the curve may not keep
    // views of them.
    const SpeedCurve curve = SpeedCurveOf(Trip().View(), kPoint);
    ASSERT_EQ(curve.points.size(), 41u);
    for (int kmh = 5; kmh <= 45; ++kmh) EXPECT_EQ(At(curve, kmh).kmh, kmh);
    EXPECT_EQ(curve.ratedPower, std::optional<Extended>(250));
    EXPECT_EQ(curve.typedKmh, std::optional<Extended>(20));
}

TEST(SpeedCurve, StartTripAtSomeSpeeds)
{
    const SpeedCurve curve = SpeedCurveOf(Trip().View(), kComma);
    // The cases lie on both sides of the colour limits: 87,15 km is green and 47,90 km yellow,
    // while 202 W is about 81 per cent of the rated 250 W and still green.
    const struct {
        int kmh;
        const char *range, *power;
        NamedColour rangeColour, powerColour;
    } cases[] = {
        {20, "87,15", "86", C::clGreen, C::clGreen},   // the worked example
        {30, "47,90", "202", C::clYellow, C::clGreen}, // below 50 km
        {35, "34,63", "290", C::clYellow, C::clRed},   // 116 per cent of the rated power
        {45, "16,57", "546", C::clYellow, C::clRed},
    };
    for (const auto& c : cases) {
        const SpeedPoint& p = At(curve, c.kmh);
        SCOPED_TRACE(c.kmh);
        EXPECT_EQ(p.error, std::nullopt);
        ASSERT_TRUE(p.hasRange);
        ASSERT_TRUE(p.hasPower);
        EXPECT_EQ(p.rangeText, c.range);
        EXPECT_EQ(p.powerText, c.power);
        EXPECT_EQ(p.rangeColour, c.rangeColour);
        EXPECT_EQ(p.powerColour, c.powerColour);
    }
    // The tolerances are half a unit of the last decimal given, which pins the values more closely
    // than the rounded texts 87,15 and 86 do.
    EXPECT_NEAR(ApproxDouble(At(curve, 20).rangeKm), 87.1548, 5e-5);
    EXPECT_NEAR(ApproxDouble(At(curve, 20).power), 86.142, 5e-4);
}

// Each point against the window's range and power lines for the trip with the
// speed's text typed in.
void ExpectPointsAsTheReadoutShows(const Trip& trip, const NumberFormat& format)
{
    const SpeedCurve curve = SpeedCurveOf(trip.View(), format);
    for (const SpeedPoint& p : curve.points) {
        SCOPED_TRACE(std::to_string(p.kmh) + " km/h");
        // A copy, so that the caller's trip keeps its own speed for the next points. The speeds
        // are whole numbers, so the typed text needs no decimal separator in either format.
        Trip typed = trip;
        typed.texts[Index(E::kmh)] = std::to_string(p.kmh);
        const Evaluation run = Evaluate(typed.View(), format);
        // The error and the lines are compared separately: a run that ends in an error after
        // writing its range line must give a point that has both.
        EXPECT_EQ(p.error, run.error);
        const ReadoutLine& range = run.lines[Index(ResultLabel::reichweite)];
        EXPECT_EQ(p.hasRange, range.written);
        if (p.hasRange) {
            EXPECT_EQ("Reichweite: " + p.rangeText + " km", range.text);
            EXPECT_EQ(p.rangeColour, range.colour);
        }
        const ReadoutLine& power = run.lines[Index(ResultLabel::leistung)];
        // Without a rated power above 0 the power line is no measure for the point, which may
        // still have a power but must have no colour.
        if (run.state.Pn > 0) {
            EXPECT_EQ(p.hasPower, power.written);
            if (p.hasPower) {
                // The line goes on after the bracket, so only its beginning is compared. Including
                // " W (" fixes where the number ends, so that 8 cannot pass for 86.
                EXPECT_TRUE(power.text.starts_with(
                    "Leistung (Reibung+Luftwiderstand) Prw: " + p.powerText + " W ("))
                    << power.text;
                EXPECT_EQ(p.powerColour, power.colour);
            }
        } else {
            EXPECT_EQ(p.powerColour, std::nullopt);
        }
    }
}

TEST(SpeedCurve, PointsAreWhatTheWindowShowsAtThatSpeed)
{
    const Trip trips[] = {
        Trip(),
        Trip({{E::vwind, "-30"}}),
        Trip({{E::akku, "100"}}),
        Trip({{E::h, "3000"}, {E::vwind, "25"}}),
        Trip({{E::pn, "75"}, {E::cw, "1,1"}}),
        Trip({{E::wreib, "0"}, {E::vwind, "-20"}}),   // no resisting force at 20 km/h
        Trip({{E::akku, "1e-4926"}, {E::h, "1e10"}}), // a share overflows in the readout
        Trip({{E::m, "1e4930"}, {E::h, "0"}}),        // the accelerations overflow above 5 km/h
    };
    for (const Trip& trip : trips) {
        SCOPED_TRACE(trip.texts[0] + " " + trip.texts[2] + " " + trip.texts[9]);
        ExpectPointsAsTheReadoutShows(trip, kPoint);
        ExpectPointsAsTheReadoutShows(trip, kComma);
    }
}

TEST(SpeedCurve, NoRatedPowerGivesThePowerWithoutAColour)
{
    // Zero, a negative number and a text that is no number all count as no rated power. The needed
    // power stays at 86 W, since it does not depend on pn.
    for (const char* pn : {"0", "-250", "kein Motor"}) {
        const SpeedCurve curve = SpeedCurveOf(Trip({{E::pn, pn}}).View(), kPoint);
        EXPECT_EQ(curve.ratedPower, std::nullopt) << pn;
        const SpeedPoint& p = At(curve, 20);
        EXPECT_TRUE(p.hasPower) << pn;
        EXPECT_EQ(p.powerText, "86") << pn;
        EXPECT_EQ(p.powerColour, std::nullopt) << pn;
    }
}

TEST(SpeedCurve, NoBatteryEnergyShowsZeroRangeInRed)
{
    // An empty text, 0 and a negative energy all give a range of exactly 0, not a negative one.
    // Negative ranges come from a positive energy too small for the climb.
    for (const char* akku : {"", "0", "-100"}) {
        const SpeedCurve curve = SpeedCurveOf(Trip({{E::akku, akku}}).View(), kPoint);
        for (const SpeedPoint& p : curve.points) {
            ASSERT_TRUE(p.hasRange) << akku;
            EXPECT_EQ(p.rangeKm, 0) << akku << " at " << p.kmh;
            EXPECT_EQ(p.rangeText, "0");
            EXPECT_EQ(p.rangeColour, C::clRed);
        }
    }
}

TEST(SpeedCurve, FailuresAtSomeSpeedsOrAtAll)
{
    // The accelerations overflow from 6 km/h on.
    const SpeedCurve partly = SpeedCurveOf(Trip({{E::m, "1e4930"}, {E::h, "0"}}).View(), kPoint);
    EXPECT_EQ(At(partly, 5).error, std::nullopt);
    EXPECT_TRUE(At(partly, 5).hasRange);
    for (int kmh = 6; kmh <= 45; ++kmh) {
        // An empty optional is unequal to every error kind, so this fails as well when a point has
        // no error.
        EXPECT_EQ(At(partly, kmh).error, FloatErrorKind::Overflow) << kmh;
        EXPECT_FALSE(At(partly, kmh).hasRange) << kmh;
        EXPECT_FALSE(At(partly, kmh).hasPower) << kmh;
    }
    // A text that cannot be read fails every speed; so does the tangent.
    const struct {
        // 1e5000 lies above the largest extended value, about 1.19e4932, whatever the speed. Two
        // different kinds show that a point passes on the error that occurred.
        Trip trip;
        FloatErrorKind error;
    } cases[] = {{Trip({{E::akku, "1e5000"}}), FloatErrorKind::Overflow},
                 {Trip({{E::wreib, "-6e20"}}), FloatErrorKind::InvalidOperation}};
    for (const auto& c : cases) {
        const SpeedCurve curve = SpeedCurveOf(c.trip.View(), kPoint);
        for (const SpeedPoint& p : curve.points) {
            EXPECT_EQ(p.error, c.error);
            EXPECT_FALSE(p.hasRange || p.hasPower);
        }
    }
    // The typed speed beyond the range changes nothing of the curve but its mark.
    const SpeedCurve unreadSpeed = SpeedCurveOf(Trip({{E::kmh, "1e9999"}}).View(), kPoint);
    // Each point uses its own speed in place of the typed one, so a typed speed that overflows
    // only leaves typedKmh empty, and 20 km/h still gives the start trip's range.
    EXPECT_EQ(unreadSpeed.typedKmh, std::nullopt);
    EXPECT_EQ(At(unreadSpeed, 20).rangeText, "87.15");
}

} // namespace
