// The sections of the cross-platform trip file around thresholds and
// boundaries: the colours of the two summary lines and the rounding of
// displayed digits. The inputs near a threshold or a boundary are found by
// evaluating the model's formulas in extended arithmetic; being a few units in
// the last place off only moves the band of neighbours that is written around
// each of them.

#include <cmath>
#include <string>
#include <vector>

#include "ride.h"
#include "sections.h"

namespace pivek::tripgen {

// The range colour: green above 50000 m, yellow from 0 to 50000, red below 0.
// For each ride the battery texts of the 41 extended values around the
// battery that puts the range exactly on 50000 m, and around the one that
// leaves nothing after the climb and the accelerations (range 0).
void RangeColourTrips(TripWriter& out)
{
    Random random(0xC0100125);
    int written = 0;
    while (written < 150) {
        RideTexts r = DrawRide(random);
        const Forces f = ForcesOf(r.ride);
        const long double resisting = f.Fw + f.Fr;
        const long double atFifty = ((50000.0L * resisting) + f.Wh + f.Wa) / 3600.0L;
        const long double atZero = (f.Wh + f.Wa) / 3600.0L;
        if (!(resisting > 0) || !(atZero > 0)) continue;
        ++written;
        const bool comma = random.Percent(33);
        for (long double battery : {atFifty, atZero}) {
            for (int k = -20; k <= 20; ++k) {
                Trip trip = r.trip;
                trip[Box(EditId::akku)] = Exact(Step(battery, k));
                trip[Box(EditId::pn)] = "250";
                if (comma) trip[Box(EditId::akku)] = WithComma(trip[Box(EditId::akku)]);
                out.Line(trip);
            }
        }
    }
}

// The power colour: green below 0.9, yellow up to 1.15, red above, of the
// required power over the rated power. For each ride the rated powers of the
// 41 extended values around each threshold.
void PowerColourTrips(TripWriter& out)
{
    Random random(0xC0100A09);
    int written = 0;
    while (written < 150) {
        RideTexts r = DrawRide(random);
        const long double required = RequiredPower(ForcesOf(r.ride));
        if (!(required > 0)) continue;
        ++written;
        const bool comma = random.Percent(33);
        for (long double threshold : {0.9L, 1.15L}) {
            const long double rated = required / threshold;
            for (int k = -20; k <= 20; ++k) {
                Trip trip = r.trip;
                trip[Box(EditId::akku)] = "500";
                trip[Box(EditId::pn)] = Exact(Step(rated, k));
                if (comma) trip[Box(EditId::pn)] = WithComma(trip[Box(EditId::pn)]);
                out.Line(trip);
            }
        }
    }
}

// Values that are displayed on a rounding boundary of their digits (x.5 with
// no decimal, x.x5 with one, the fourth significant digit, the step from four
// to five integer digits, the cut-off of tiny values), each reached through one
// of the displayed quantities. Every target is written as the input that
// reaches it, its neighbours one unit away and the input cut to fewer digits.
void DisplayRoundingTrips(TripWriter& out)
{
    using enum EditId;
    Random random(0xD16175);
    std::vector<long double> targets = {0.5L,
                                        1.5L,
                                        2.5L,
                                        3.5L,
                                        12.5L,
                                        12.45L,
                                        0.05L,
                                        0.15L,
                                        0.25L,
                                        0.35L,
                                        999.95L,
                                        9999.7L,
                                        9999.5L,
                                        99999.5L,
                                        999.5L,
                                        99.95L,
                                        9.995L,
                                        0.9995L,
                                        0.00001L,
                                        9.9999e-6L,
                                        1.00001e-5L,
                                        1.5e-5L,
                                        18446744073709551615.5L,
                                        9.2233720368547758075e18L,
                                        50.0L,
                                        115.0L,
                                        114.5L,
                                        89.5L,
                                        90.0L};
    static const long double kMantissas[] = {0.5L,  0.95L, 0.995L, 0.9995L,   0.99995L, 0.999995L,
                                             0.25L, 0.45L, 0.55L,  0.65L,     0.75L,    0.85L,
                                             0.15L, 0.35L, 0.125L, 0.9999995L};
    for (int e = -6; e <= 19; ++e) {
        for (long double mantissa : kMantissas) targets.push_back(mantissa * std::pow(10.0L, e));
    }

    const long double stopEnergy = (((20.0L / 3.6L) * (20.0L / 3.6L)) * 100.0L) / 2.0L * 0.001L;
    for (long double target : targets) {
        // quantity shown -> the trip and the box that reach it
        for (int quantity = 0; quantity < 10; ++quantity) {
            Trip trip = StartTexts();
            EditId box = akku;
            long double input = 0;
            switch (quantity) {
            case 0:
                box = akku, input = target / 3.6L;
                break; // E= ... kJ
            case 1:
                box = m, input = target / 9.81L;
                break; // F= ... N
            case 2:
                box = kmh, input = target * 3.6L;
                break; // v= ... m/s
            case 3:
                box = h, input = target / 0.981L;
                break; // Wh= ... kJ
            case 4:
                box = nstop, input = target / stopEnergy;
                break; // Wa= ... kJ
            case 5:
                box = h, input = target * 18000.0L / 981.0L;
                break; // climb share, %
            case 6:
                box = wreib, input = std::atan(target) * 180.0L / kPi;
                break; // mue=
            default:
                // No mass, no speed and a head wind of 1 m/s: the only force is
                // the air drag 0.6 * cw * area.
                trip = {"500", "250", "0", "0", "0", "0", "0", "1", "1", "3.6"};
                if (quantity == 7)
                    box = akku, input = target / 6.0L; // Reichweite km
                else if (quantity == 8)
                    box = cw, input = target / 0.6L; // Fw, Prw
                else
                    box = pn, input = 60.0L / target; // Prw in %
                break;
            }
            if (quantity <= 2 && random.Percent(25)) input = -input;
            const bool comma = random.Percent(25);
            const std::string texts[] = {Exact(input),          Exact(Step(input, -1)),
                                         Exact(Step(input, 1)), Text(input, 17),
                                         Text(input, 15),       Text(input, 10)};
            for (const std::string& text : texts) {
                trip[Box(box)] = comma ? WithComma(text) : text;
                out.Line(trip);
            }
        }
    }
}

} // namespace pivek::tripgen
