// One whole recalculation through the in-memory window: the ten texts read,
// the model filled, the nine label texts and two colours written. This is
// the work behind every keystroke, without the window toolkit.

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "calculate.h"
#include "everyday.h"
#include "extended.h"
#include "floatmode.h"
#include "memorywindow.h"
#include "modelstate.h"
#include "profiles.h"
#include "tripline.h"
#include "utilstr.h"

using namespace pivek;

namespace {

using Texts = std::array<const char*, kEditCount>;

// The window's start-up texts with some of them changed.
Texts Startup()
{
    return {"500", "250", "100", "0.5", "300", "20", "100", "0.75", "0.5", "0"};
}

Texts With(Texts texts, EditId id, const char* text)
{
    texts[Index(id)] = text;
    return texts;
}

void Load(MemoryWindow& window, const Texts& texts)
{
    for (EditId id : kAllEdits) window.edit(id).assign(texts[Index(id)]);
}

// `fails`: whether these texts end the run with a FloatError; a benchmark
// whose run ends otherwise would time something else and is stopped.
void BM_Calculate(benchmark::State& state, Texts texts, const char* separator, bool fails)
{
    SetExtendedFloatMode();
    SetDecimalSeparator(separator);
    MemoryWindow window;
    Load(window, texts);
    ModelState model;
    int64_t failed = 0;
    for (auto _ : state) {
        try {
            Calculate(model, window);
        } catch (const FloatError&) {
            ++failed;
        }
        benchmark::DoNotOptimize(window.labels.data());
        benchmark::ClobberMemory();
    }
    if (failed != (fails ? state.iterations() : 0)) {
        state.SkipWithError(fails ? "the texts did not end in a FloatError" : "a run failed");
    }
    SetDecimalSeparator(".");
}

BENCHMARK_CAPTURE(BM_Calculate, startup_texts, Startup(), ".", false);
BENCHMARK_CAPTURE(BM_Calculate, head_wind_10, With(Startup(), EditId::vwind, "10"), ".", false);
BENCHMARK_CAPTURE(BM_Calculate, tail_wind_30, With(Startup(), EditId::vwind, "-30"), ".", false);
BENCHMARK_CAPTURE(BM_Calculate, battery_100, With(Startup(), EditId::akku, "100"), ".", false);
BENCHMARK_CAPTURE(BM_Calculate, speed_45, With(Startup(), EditId::kmh, "45"), ".", false);
BENCHMARK_CAPTURE(BM_Calculate, decimal_commas,
                  (Texts{"500", "250", "100", "0,5", "300", "20", "100", "0,75", "0,5", "0"}), ",",
                  false);
BENCHMARK_CAPTURE(BM_Calculate, all_empty, (Texts{"", "", "", "", "", "", "", "", "", ""}), ".",
                  false);
BENCHMARK_CAPTURE(BM_Calculate, overflow_error,
                  With(With(Startup(), EditId::m, "1e3000"), EditId::kmh, "1e3000"), ".", true);

// Typing in the speed box: "2", "25", "2", ... one recalculation per keystroke.
void BM_Calculate_TypingSpeed(benchmark::State& state)
{
    SetExtendedFloatMode();
    MemoryWindow window;
    Load(window, Startup());
    ModelState model;
    bool digit = true;
    for (auto _ : state) {
        window.edit(EditId::kmh).assign(digit ? "25" : "2");
        digit = !digit;
        Calculate(model, window);
        benchmark::DoNotOptimize(window.labels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Calculate_TypingSpeed);

// pivek-calc's work per line without reading and writing files: generated
// trips (the benchmark's profile of tools/tripgen) through EvaluateTrip.
void BM_EvaluateTrip_GeneratedMix(benchmark::State& state)
{
    SetExtendedFloatMode();
    SetDecimalSeparator(".");
    tripgen::EverydayTrips generator(tripgen::kBenchProfile.seed);
    std::vector<std::string> lines(4096);
    for (std::string& line : lines) generator.AppendTrip(line);
    const TripOptions options;
    std::string out;
    out.reserve(1 << 17);
    size_t i = 0;
    for (auto _ : state) {
        EvaluateTrip(lines[i++ & (lines.size() - 1)], options, out);
        if (out.size() >= (1 << 16)) {
            benchmark::DoNotOptimize(out.data());
            out.clear();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateTrip_GeneratedMix);

} // namespace
