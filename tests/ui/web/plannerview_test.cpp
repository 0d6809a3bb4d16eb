// The planner's view as the page asks for it on every keystroke: whatever
// the order of the changes, the view that keeps its speed curve gives the
// same text as the view worked out afresh.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "plannerview.h"
#include "plantrip.h"

using namespace pivek;
using namespace pivek::webplanner;
using plan::Trip;

namespace {

using E = EditId;

struct Step {
    Trip trip;
    std::string tour = "60";
    std::string reserve = "20";
    std::string separator = ",";
};

TEST(PlannerView, KeptCurveGivesTheFreshView)
{
    const std::vector<Step> steps = {
        {Trip{}},
        {Trip{{E::kmh, "2"}}}, // the speed alone: the curve is kept
        {Trip{{E::kmh, "25"}}},
        {Trip{{E::kmh, "abc"}}},       // no number: no typed speed's mark
        {Trip{{E::kmh, "1e5000"}}},    // beyond the range
        {Trip{{E::kmh, "25"}}, "120"}, // the tour and the reserve
        {Trip{{E::kmh, "25"}}, "120", "5"},
        {Trip{{E::kmh, "25"}, {E::m, "140"}}, "120", "5"}, // another box: a new curve
        {Trip{{E::kmh, "30"}, {E::m, "140"}}},
        {Trip{{E::kmh, "30"}, {E::m, "140"}}, "60", "20", "."}, // another separator
        {Trip{{E::kmh, "30"}, {E::m, "140"}, {E::pn, "0"}}, "60", "20", "."},
        {Trip{{E::kmh, "30"}, {E::m, "140"}, {E::pn, "250"}}, "60", "20", "."},
        {Trip{{E::kmh, "30"}, {E::akku, "1e5000"}}},
        {Trip{{E::kmh, "12"}}},
        {Trip{}},
    };
    PlannerView view;
    std::string previous;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        const NumberFormat format(s.separator);
        // Every step shows something else, so a view that missed a change fails.
        const std::string fresh = PlannerViewJson(s.trip.View(), s.tour, s.reserve, format);
        EXPECT_TRUE(view.Json(s.trip.View(), s.tour, s.reserve, format) == fresh) << "step " << i;
        EXPECT_TRUE(fresh != previous) << "step " << i << " shows nothing new";
        previous = fresh;
    }
}

TEST(PlannerView, TypedSpeedMovesTheMark)
{
    PlannerView view;
    const NumberFormat format(",");
    const std::string at20 = view.Json(Trip{{E::kmh, "20"}}.View(), "60", "20", format);
    const std::string at30 = view.Json(Trip{{E::kmh, "30"}}.View(), "60", "20", format);
    EXPECT_NE(at20, at30);
    EXPECT_EQ(view.Json(Trip{{E::kmh, "20"}}.View(), "60", "20", format), at20);
}

} // namespace
