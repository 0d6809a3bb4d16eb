/*
 * Appends the tour check's three fields to a result line, each led by a TAB, or a problem in their
 * place.
 */
#include "planfields.h"

#include "tourcheck.h"

namespace pivek {

void AppendTourFields(const TripValues& trip, const TourOption& tour, const NumberFormat& format,
                      std::string& out)
{
    const plan::TourCheck check = plan::CheckTour(trip, tour.km, tour.reserve, format);
    out += '\t';
    out += check.arrival.text;
    out += '\t';
    out += check.arrival.colour ? ColourName(*check.arrival.colour) : std::string_view("-");
    out += '\t';
    out += check.fastest.text;
}

void AppendTourProblem(std::string_view problem, std::string& out)
{
    out += '\t';
    out += problem;
    // The dash holds the colour's place, so both functions add three fields.
    out += "\t-\t";
    out += problem;
}

} // namespace pivek
