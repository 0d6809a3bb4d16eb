// The ride planner's work per keystroke on the page: the tour check (its
// bisection over the speed included) and the speed chart of the typed trip;
// and the page's whole view of both, worked out afresh and as the page asks
// for it while the speed is typed (the speed curve kept).

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "floatmode.h"
#include "plannerview.h"
#include "speedchart.h"
#include "tourcheck.h"

using namespace pivek;
using namespace pivek::plan;

namespace {

TripTexts StartTrip()
{
    TripTexts texts;
    for (EditId id : kAllEdits) texts[Index(id)] = InitialEditText(id);
    return texts;
}

void BM_CheckTour(benchmark::State& state)
{
    SetExtendedFloatMode();
    const TripTexts trip = StartTrip();
    const NumberFormat comma(",");
    for (auto _ : state) {
        TourCheck check = CheckTour(trip, kTourLengthStart, kReserveStart, comma);
        benchmark::DoNotOptimize(check.fastest.text.data());
    }
}
BENCHMARK(BM_CheckTour);

void BM_SpeedChart(benchmark::State& state)
{
    SetExtendedFloatMode();
    const TripTexts trip = StartTrip();
    const NumberFormat comma(",");
    for (auto _ : state) {
        SpeedChart chart = SpeedChartOf(trip, comma);
        benchmark::DoNotOptimize(chart.points.data());
    }
}
BENCHMARK(BM_SpeedChart);

void BM_PlannerViewFresh(benchmark::State& state)
{
    SetExtendedFloatMode();
    TripTexts trip = StartTrip();
    const NumberFormat comma(",");
    bool odd = false;
    for (auto _ : state) {
        trip[Index(EditId::kmh)] = (odd = !odd) ? "21" : "20";
        std::string view =
            webplanner::PlannerViewJson(trip, kTourLengthStart, kReserveStart, comma);
        benchmark::DoNotOptimize(view.data());
    }
}
BENCHMARK(BM_PlannerViewFresh);

void BM_PlannerViewSpeedTyped(benchmark::State& state)
{
    SetExtendedFloatMode();
    TripTexts trip = StartTrip();
    const NumberFormat comma(",");
    webplanner::PlannerView planner;
    bool odd = false;
    for (auto _ : state) {
        trip[Index(EditId::kmh)] = (odd = !odd) ? "21" : "20";
        std::string view = planner.Json(trip, kTourLengthStart, kReserveStart, comma);
        benchmark::DoNotOptimize(view.data());
    }
}
BENCHMARK(BM_PlannerViewSpeedTyped);

} // namespace
