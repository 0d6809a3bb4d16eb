// The fields that --tour adds to a result line.
#pragma once

#include <string>
#include <string_view>

#include "model.h"
#include "planoptions.h"
#include "utilstr.h"

namespace pivek {

// Appends TAB, the arrival line's text, TAB, its colour ("clGreen",
// "clYellow", "clRed", or "-" for a line that shows an error's message), TAB
// and the fastest speed's text: the tour check (src/plan/tourcheck.h) of the
// trip's texts, as read (ReadTrip).
void AppendTourFields(const TripValues& trip, const TourOption& tour, const NumberFormat& format,
                      std::string& out);

// The same fields for a line that is not a trip: `problem` as both texts, no
// colour.
void AppendTourProblem(std::string_view problem, std::string& out);

} // namespace pivek
