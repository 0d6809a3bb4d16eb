// The ride planner's work per keystroke on the page: the tour check (its
// bisection over the speed included) and the speed chart of the typed trip.

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "floatmode.h"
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

} // namespace
