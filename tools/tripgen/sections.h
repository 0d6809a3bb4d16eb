// The cross-platform trip file, section by section: the trips on which
// pivek-calc must print the same bytes on every system it is built for. The
// sections aim at the places where two builds could print different digits.
// Each section draws from a fixed seed of its own, so that it is the same on
// every run whether written alone or with the others.
#pragma once

#include <span>
#include <string_view>

#include "everyday.h"
#include "random.h"
#include "trip.h"

namespace pivek::tripgen {

struct Section {
    std::string_view name;
    void (*write)(TripWriter&);
};

// In the order of the file.
std::span<const Section> CrossPlatformSections();

// A plausible trip to put unusual texts into: half of them the start-up
// texts, the others an everyday trip of plain numbers.
Trip BaseTrip(Random& random, EverydayTrips& trips);

// Everyday trips with the odd half-typed box (everyday.h), 40 000 of them.
void RealisticTrips(TripWriter& out);
// The colours of the summary lines, threshold_sections.cpp.
void RangeColourTrips(TripWriter& out);
void PowerColourTrips(TripWriter& out);
void DisplayRoundingTrips(TripWriter& out);
// The reading of texts, text_sections.cpp.
void ExtremeTrips(TripWriter& out);
void AngleTrips(TripWriter& out);
void LongDigitTrips(TripWriter& out);
void ExponentTrips(TripWriter& out);
void OddTextTrips(TripWriter& out);

} // namespace pivek::tripgen
