/*
 * Binds each section name to the function that writes it, in the order in which an unfiltered
 * xplat run calls them. The everyday section is written here too, along with the base trip that
 * other sections alter.
 */
#include "sections.h"

namespace pivek::tripgen {

namespace {

constexpr Section kSections[] = {
    {"realistic", RealisticTrips},      {"range-colour", RangeColourTrips},
    {"power-colour", PowerColourTrips}, {"display-rounding", DisplayRoundingTrips},
    {"extremes", ExtremeTrips},         {"angles", AngleTrips},
    {"long-digits", LongDigitTrips},    {"exponents", ExponentTrips},
    {"odd-texts", OddTextTrips},
};

} // namespace

std::span<const Section> CrossPlatformSections()
{
    return kSections;
}

Trip BaseTrip(Random& random, EverydayTrips& trips)
{
    // The everyday generator advances only when this draw fails, so its sequence depends on the
    // draws from `random`.
    if (random.Percent(50)) return StartTexts();
    return trips.NextPlainTrip();
}

void RealisticTrips(TripWriter& out)
{
    EverydayTrips trips(0x7E57A11);
    std::string line;
    for (int i = 0; i < 40000; ++i) {
        line.clear();
        trips.AppendTrip(line);
        out.Raw(line);
    }
}

} // namespace pivek::tripgen
