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

// Each step shows something else than the one before.
std::vector<Step> Steps()
{
    return {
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
}

TEST(PlannerView, KeptCurveGivesTheFreshView)
{
    const std::vector<Step> steps = Steps();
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

// A page that keeps the chart it was given last, whenever the view gives
// none, shows the fresh view; and the chart is left out just where only the
// typed speed, the tour or the reserve changed.
TEST(PlannerView, ChangesLeaveOutJustTheKeptChart)
{
    const std::vector<Step> steps = Steps();
    const std::vector<bool> keptChart = {false, true,  true,  true,  true,  true,  true, false,
                                         true,  false, false, false, false, false, true};
    ASSERT_EQ(keptChart.size(), steps.size());
    PlannerView view;
    std::string shown; // the chart on the page
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        const NumberFormat format(s.separator);
        const std::string changes = view.Changes(s.trip.View(), s.tour, s.reserve, format);
        const std::string fresh = PlannerViewJson(s.trip.View(), s.tour, s.reserve, format);
        // The chart is the last field.
        const std::string key = ",\"chart\":";
        const size_t at = changes.find(key);
        ASSERT_NE(at, std::string::npos) << "step " << i;
        const std::string chart =
            changes.substr(at + key.size(), changes.size() - 1 - at - key.size());
        EXPECT_EQ(chart == "null", keptChart[i]) << "step " << i;
        if (chart != "null") shown = chart;
        EXPECT_TRUE(changes.substr(0, at + key.size()) + shown + "}" == fresh) << "step " << i;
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
