/*
 * Checks the two lines that CheckTour gives for a trip, a tour length and a reserve: the energy
 * left on arrival with its colour, and the fastest average speed. Tables of typed texts run
 * through CheckTour as a whole, with failing computations in a table of their own. ArrivalColour
 * is tried at its thresholds. FindFastestSpeed is compared with a plain scan over tenths of a
 * km/h, and the last test checks the property its halving rests on: the energy left does not rise
 * with the speed.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extendedtesting.h"
#include "plantrip.h"
#include "speedmodel.h"
#include "tourcheck.h"

using namespace pivek;
using namespace pivek::plan;

namespace {

using E = EditId;
using C = NamedColour;

// The default format writes a decimal point and kComma a comma, so one speed reads 21.0 or 21,0. A
// typed comma is read under kPoint too, as the row with 60,0 shows.
const NumberFormat kPoint;
const NumberFormat kComma(",");

TEST(TourCheck, StartValues)
{
    const TourCheck check = CheckTour(Trip().View(), kTourLengthStart, kReserveStart, kComma);
    EXPECT_EQ(check.arrival.text, "Akku bei Ankunft: 117 Wh (23 %)");
    EXPECT_EQ(check.arrival.colour, C::clGreen);
    EXPECT_EQ(check.arrival.error, std::nullopt);
    EXPECT_EQ(check.fastest.text, "Mit 20 % Reserve höchstens 21,0 km/h im Schnitt");
    // The speed line carries no colour even when it could be worked out; the colour rates the
    // arrival alone.
    EXPECT_EQ(check.fastest.colour, std::nullopt);
    EXPECT_EQ(check.fastest.error, std::nullopt);
}

// km and reserve are texts as a user types them, so reading the numbers is tested along with the
// arithmetic. An empty text counts as 0, as the row with all texts empty shows.
struct TourCase {
    const char* name;
    Trip trip;
    const char* km;
    const char* reserve;
    std::string arrival;
    std::optional<NamedColour> colour;
    std::string fastest;
};

// Expected where one of the named inputs is negative. The energy left could then rise with the
// speed, and halving could miss the limit. The arrival line needs no such condition and is still
// worked out, for instance 652 Wh for a mass of -100.
const std::string kNotDecidable =
    "Höchsttempo nur bestimmbar, wenn Masse, Stopps, cw, Fläche und Tourlänge nicht negativ sind";

// Expected figures worked out by hand from the formulas in double precision;
// none lies near a rounding boundary of its text.
const std::vector<TourCase> kTours = {
    {"less than the reserve left", Trip(), "60", "50", "Akku bei Ankunft: 117 Wh (23 %)",
     C::clYellow, "Mit 50 % Reserve höchstens 8.0 km/h im Schnitt"},
    {"a longer tour than the battery lasts", Trip(), "100", "20",
     "Akku bei Ankunft: -55 Wh (-11 %)", C::clRed,
     "Mit 20 % Reserve höchstens 11.6 km/h im Schnitt"},
    {"no tour: climb and accelerations only", Trip(), "0", "20", "Akku bei Ankunft: 375 Wh (75 %)",
     C::clGreen, "Mit 20 % Reserve höchstens 54.4 km/h im Schnitt"},
    {"head wind", Trip({{E::vwind, "10"}}), "60", "20", "Akku bei Ankunft: -28 Wh (-6 %)", C::clRed,
     "Mit 20 % Reserve höchstens 13.2 km/h im Schnitt"},
    {"tail wind faster than the rider", Trip({{E::vwind, "-30"}}), "60", "20",
     "Akku bei Ankunft: 262 Wh (52 %)", C::clGreen,
     "Mit 20 % Reserve höchstens 38.1 km/h im Schnitt"},
    {"the typed speed does not change the fastest speed", Trip({{E::kmh, "45"}}), "60", "20",
     "Akku bei Ankunft: -527 Wh (-105 %)", C::clRed,
     "Mit 20 % Reserve höchstens 21.0 km/h im Schnitt"},
    {"small battery: not even at walking pace", Trip({{E::akku, "100"}}), "60", "20",
     "Akku bei Ankunft: -283 Wh (-283 %)", C::clRed,
     "Mit 20 % Reserve selbst im Schritttempo (5 km/h) nicht zu schaffen"},
    {"no drag and no stops: the speed does not matter", Trip({{E::nstop, "0"}, {E::cw, "0"}}), "60",
     "20", "Akku bei Ankunft: 276 Wh (55 %)", C::clGreen,
     "Mit 20 % Reserve bei jedem Schnitt bis 100 km/h zu schaffen"},
    {"no reserve, the comma in the texts", Trip({{E::wreib, "0,5"}}), "60,0", "0,0",
     "Akku bei Ankunft: 117 Wh (23 %)", C::clGreen,
     "Mit 0 % Reserve höchstens 26.3 km/h im Schnitt"},
    {"a reserve of a fraction of a per cent", Trip(), "60", "12.5",
     "Akku bei Ankunft: 117 Wh (23 %)", C::clGreen,
     "Mit 12.5 % Reserve höchstens 23.1 km/h im Schnitt"},
    {"negative mass", Trip({{E::m, "-100"}}), "60", "20", "Akku bei Ankunft: 652 Wh (130 %)",
     C::clGreen, kNotDecidable},
    {"negative stop count", Trip({{E::nstop, "-1"}}), "60", "20", "Akku bei Ankunft: 160 Wh (32 %)",
     C::clGreen, kNotDecidable},
    {"negative drag coefficient", Trip({{E::cw, "-0.75"}}), "60", "20",
     "Akku bei Ankunft: 348 Wh (70 %)", C::clGreen, kNotDecidable},
    {"negative area", Trip({{E::awind, "-0.5"}}), "60", "20", "Akku bei Ankunft: 348 Wh (70 %)",
     C::clGreen, kNotDecidable},
    {"negative tour", Trip(), "-10", "20", "Akku bei Ankunft: 418 Wh (84 %)", C::clGreen,
     kNotDecidable},
    {"no battery: energy without a share", Trip({{E::akku, ""}}), "60", "20",
     "Akku bei Ankunft: -383 Wh", C::clRed,
     "Mit 20 % Reserve selbst im Schritttempo (5 km/h) nicht zu schaffen"},
    {"all texts empty: nothing needed, nothing left",
     Trip({{E::akku, ""},
           {E::pn, ""},
           {E::m, ""},
           {E::wreib, ""},
           {E::h, ""},
           {E::kmh, ""},
           {E::nstop, ""},
           {E::cw, ""},
           {E::awind, ""},
           {E::vwind, ""}}),
     "", "", "Akku bei Ankunft: 0 Wh", C::clGreen,
     "Mit 0 % Reserve bei jedem Schnitt bis 100 km/h zu schaffen"},
    {"a reserve beyond the battery", Trip(), "0", "150", "Akku bei Ankunft: 375 Wh (75 %)",
     C::clYellow, "Mit 150 % Reserve selbst im Schritttempo (5 km/h) nicht zu schaffen"},
};

TEST(TourCheck, TableOfTrips)
{
    for (const TourCase& c : kTours) {
        SCOPED_TRACE(c.name);
        // The start trip has a battery of 500 Wh, so 117 Wh left is shown as 23 %. A reserve of 20
        // % asks for 100 Wh, which makes 117 green; a reserve of 50 % asks for 250 Wh, which makes
        // the same 117 yellow.
        const TourCheck check = CheckTour(c.trip.View(), c.km, c.reserve, kPoint);
        EXPECT_EQ(check.arrival.text, c.arrival);
        EXPECT_EQ(check.arrival.colour, c.colour);
        EXPECT_EQ(check.arrival.error, std::nullopt);
        EXPECT_EQ(check.fastest.text, c.fastest);
        EXPECT_EQ(check.fastest.error, std::nullopt);
    }
}

struct FailureCase {
    const char* name;
    Trip trip;
    const char* km;
    std::optional<FloatErrorKind> arrival; // the error of each line, none when it is shown
    std::optional<FloatErrorKind> fastest;
};

// 1e4930 km can still be read as a number; in metres it is 1e4933, past the largest extended value
// of about 1.19e4932.
const FailureCase kFailures[] = {
    {"a battery beyond the range", Trip({{E::akku, "1e5000"}}), "60", FloatErrorKind::Overflow,
     FloatErrorKind::Overflow},
    {"a friction angle the tangent cannot take", Trip({{E::wreib, "1e21"}}), "60",
     FloatErrorKind::InvalidOperation, FloatErrorKind::InvalidOperation},
    {"a tour beyond the range", Trip(), "1e4930", FloatErrorKind::Overflow,
     FloatErrorKind::Overflow},
    // The typed speed overflows the accelerations; the search runs at other
    // speeds and finds that walking pace already needs too much.
    {"mass and speed near the top of the range", Trip({{E::m, "1e3000"}, {E::kmh, "1e3000"}}), "60",
     FloatErrorKind::Overflow, std::nullopt},
};

TEST(TourCheck, AFailedComputationShowsItsMessageInPlaceOfItsLine)
{
    for (const FailureCase& c : kFailures) {
        SCOPED_TRACE(c.name);
        const TourCheck check = CheckTour(c.trip.View(), c.km, "20", kPoint);
        for (const auto& [line, error] :
             {std::pair{&check.arrival, c.arrival}, std::pair{&check.fastest, c.fastest}}) {
            EXPECT_EQ(line->error, error);
            if (error) {
                // FloatError built from the kind supplies the expected message, so its wording is
                // not repeated here. A failed line has no colour either.
                EXPECT_EQ(line->text, FloatError(*error).what());
                EXPECT_EQ(line->colour, std::nullopt);
            } else {
                // The table holds no text for a line that succeeds; the exact wording of the one
                // such case is checked after the loop.
                EXPECT_FALSE(line->text.empty());
            }
        }
    }
    const TourCheck walking =
        CheckTour(Trip({{E::m, "1e3000"}, {E::kmh, "1e3000"}}).View(), "60", "20", kPoint);
    EXPECT_EQ(walking.fastest.text,
              "Mit 20 % Reserve selbst im Schritttempo (5 km/h) nicht zu schaffen");
}

TEST(TourCheck, ArrivalColourAtItsThresholds)
{
    // The sign is tested before the reserve: below 0 is red even when the reserve is lower still,
    // as with -5 against -10. From 0 up, less than the reserve is yellow and the reserve itself is
    // already green. Minus zero counts as 0, while an amount as tiny as -1e-4940 is red, so no
    // rounding comes first.
    const struct {
        Extended left, reserve;
        NamedColour colour;
    } cases[] = {
        {1000, 1000, C::clGreen},  {999, 1000, C::clYellow}, {0, 1000, C::clYellow},
        {-1, 1000, C::clRed},      {0, 0, C::clGreen},       {-0.0_x, 0, C::clGreen},
        {5, -10, C::clGreen},      {-5, -10, C::clRed},      {1e-4940_x, 0, C::clGreen},
        {-1e-4940_x, 0, C::clRed},
    };
    // The doubles serve the failure message alone; 1e-4940 is far below what a double can hold.
    for (const auto& c : cases)
        EXPECT_EQ(ArrivalColour(c.left, c.reserve), c.colour)
            << ApproxDouble(c.left) << " left, " << ApproxDouble(c.reserve) << " reserve";
}

// The search against a scan of every tenth of a km/h from walking pace up:
// the fastest speed that leaves the reserve is the last one before the
// first that does not.
std::optional<int32_t> ScanFastest(const TripValues& values, Extended metres, Extended percent)
{
    // Stays empty when walking pace already fails.
    std::optional<int32_t> last;
    for (int32_t t = kWalkingPaceTenths; t <= kFastestTenths; ++t) {
        // Counting whole tenths and dividing each time keeps rounding errors from adding up: 210
        // gives 21.0.
        const ModelState s = ModelAtSpeed(values, Div(Extended(t), 10.0_x));
        // Leaving exactly the reserve is still enough, the same rule by which ArrivalColour gives
        // green for 1000 against 1000.
        if (ArrivalEnergy(s, metres) < ReserveEnergy(s, percent)) break;
        last = t;
    }
    return last;
}

TEST(FindFastestSpeed, AgreesWithAScanOverAGridOfTrips)
{
    // Counts how many of the 216 trips (3 x 3 x 4 x 2 x 3) end in each branch below. A branch that
    // no trip reached would otherwise go untested while the test still passed.
    int found = 0, notEvenWalking = 0, upToTheFastest = 0;
    for (const char* akku : {"300", "500", "900"})
        for (const char* h : {"0", "400", "1500"})
            for (const char* vwind : {"-35", "-12", "0", "15"})
                for (const char* nstop : {"0", "40"})
                    for (const auto& [km, reserve] :
                         {std::pair{10, 0}, std::pair{60, 20}, std::pair{140, 35}}) {
                        const Trip trip(
                            {{E::akku, akku}, {E::h, h}, {E::vwind, vwind}, {E::nstop, nstop}});
                        const TripValues values = ReadTrip(trip.View());
                        const Extended metres = Mul(Extended(km), 1000);
                        const FastestSpeed fastest =
                            FindFastestSpeed(values, metres, Extended(reserve));
                        const std::optional<int32_t> scanned =
                            ScanFastest(values, metres, Extended(reserve));
                        SCOPED_TRACE(std::string(akku) + " Wh, " + h + " m, wind " + vwind + ", " +
                                     nstop + " stops, " + std::to_string(km) + " km, " +
                                     std::to_string(reserve) + " %");
                        // A scan that finds nothing and one that runs to the last speed have kinds
                        // of their own; tenths is compared where the limit lies in between.
                        if (!scanned) {
                            EXPECT_EQ(fastest.kind, FastestSpeed::Kind::kNotEvenWalking);
                            ++notEvenWalking;
                        } else if (*scanned == kFastestTenths) {
                            EXPECT_EQ(fastest.kind, FastestSpeed::Kind::kUpToTheFastest);
                            ++upToTheFastest;
                        } else {
                            EXPECT_EQ(fastest.kind, FastestSpeed::Kind::kFound);
                            EXPECT_EQ(fastest.tenths, *scanned);
                            ++found;
                        }
                    }
    // The grid reaches every outcome.
    EXPECT_GT(found, 0);
    EXPECT_GT(notEvenWalking, 0);
    EXPECT_GT(upToTheFastest, 0);
}

TEST(FindFastestSpeed, EnergyLeftNeverRisesWithTheSpeedForInputsNotNegative)
{
    // The reason the search may halve: checked bit for bit over the whole grid
    // of speeds for trips with winds from either side.
    for (const char* vwind : {"-60", "-20", "-5.5", "0", "30"}) {
        const TripValues values = ReadTrip(Trip({{E::vwind, vwind}}).View());
        // Starts at standstill, below walking pace, so the comparison covers more speeds than
        // ScanFastest walks through.
        Extended before = ArrivalEnergy(ModelAtSpeed(values, 0.0_x), 60000);
        for (int32_t t = 1; t <= kFastestTenths; ++t) {
            const Extended left =
                ArrivalEnergy(ModelAtSpeed(values, Div(Extended(t), 10.0_x)), 60000);
            // Equal values pass, since a flat stretch does not mislead the search; a rise by the
            // last bit fails, as there is no tolerance. ASSERT ends the test at the first rise
            // instead of reporting each later speed.
            ASSERT_LE(left, before) << "wind " << vwind << ", " << t << " tenths";
            before = left;
        }
    }
}

} // namespace
