// Reading typed numbers and writing displayed ones: the pieces that every
// recalculation repeats ten and some thirty times.

#include <benchmark/benchmark.h>

#include <string_view>

#include "detail/decimaldigits.h"
#include "extended.h"
#include "formcontent.h"
#include "utilmath.h"
#include "utilstr.h"

using namespace pivek;

namespace {

void BM_ParseNumber(benchmark::State& state, std::string_view text)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        Extended v = ParseNumber(text);
        benchmark::DoNotOptimize(v);
    }
}

BENCHMARK_CAPTURE(BM_ParseNumber, integer, "500");
BENCHMARK_CAPTURE(BM_ParseNumber, decimal_point, "0.75");
BENCHMARK_CAPTURE(BM_ParseNumber, decimal_comma, "0,5");
BENCHMARK_CAPTURE(BM_ParseNumber, exponent, "-12,75e+2");
BENCHMARK_CAPTURE(BM_ParseNumber, empty, "");
BENCHMARK_CAPTURE(BM_ParseNumber, not_a_number, "abc");
BENCHMARK_CAPTURE(BM_ParseNumber, thirty_digits, "123456789012345678901234567890");
BENCHMARK_CAPTURE(BM_ParseNumber, large_power, "1e3000");
BENCHMARK_CAPTURE(BM_ParseNumber, below_range, "1e-5000");

// The ten texts of the window at start-up, as one recalculation reads them.
void BM_ParseNumber_StartupTexts(benchmark::State& state)
{
    for (auto _ : state) {
        for (EditId id : kAllEdits) {
            std::string_view text = InitialEditText(id);
            benchmark::DoNotOptimize(text);
            Extended v = ParseNumber(text);
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetItemsProcessed(state.iterations() * kEditCount);
}
BENCHMARK(BM_ParseNumber_StartupTexts);

void BM_FormatSig(benchmark::State& state, Extended x)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        std::string text = FormatSig(x);
        benchmark::DoNotOptimize(text.data());
    }
}

BENCHMARK_CAPTURE(BM_FormatSig, friction_coefficient, 0.0087268677_x);
BENCHMARK_CAPTURE(BM_FormatSig, range_km, 87.1548_x);
BENCHMARK_CAPTURE(BM_FormatSig, zero, 0.0_x);
BENCHMARK_CAPTURE(BM_FormatSig, negative, -5.71545_x);
BENCHMARK_CAPTURE(BM_FormatSig, four_digits, 1234.5_x);
BENCHMARK_CAPTURE(BM_FormatSig, carry_to_scientific, 9999.7_x);
BENCHMARK_CAPTURE(BM_FormatSig, scientific, 1.5e18_x);

void BM_FormatDecimals(benchmark::State& state, int decimals, Extended x)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        std::string text = FormatDecimals(decimals, x);
        benchmark::DoNotOptimize(text.data());
    }
}

BENCHMARK_CAPTURE(BM_FormatDecimals, energy_kJ_0, 0, 1800000.0_x * 0.001_x);
BENCHMARK_CAPTURE(BM_FormatDecimals, force_N_1, 1, 8.56106_x);
BENCHMARK_CAPTURE(BM_FormatDecimals, percent_0, 0, 41.452_x);
BENCHMARK_CAPTURE(BM_FormatDecimals, tiny_1, 1, -0.000004_x);

// The eighteen significant digits behind every displayed number: the
// program's conversion, with its 128/192-bit shortcuts, and the same digits
// through big integers alone, the way values far out in the range take.
void BM_EighteenDigits(benchmark::State& state, Extended x)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        DecimalDigits d = EighteenDigits(x);
        benchmark::DoNotOptimize(d);
    }
}

void BM_EighteenDigitsExact(benchmark::State& state, Extended x)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        DecimalDigits d = detail::EighteenDigitsExact(x);
        benchmark::DoNotOptimize(d);
    }
}

BENCHMARK_CAPTURE(BM_EighteenDigits, range_km, 87.1548_x);
BENCHMARK_CAPTURE(BM_EighteenDigits, large, 1.5e300_x);
BENCHMARK_CAPTURE(BM_EighteenDigits, huge, 9.81e3000_x);
BENCHMARK_CAPTURE(BM_EighteenDigitsExact, range_km, 87.1548_x);

// The correctly rounded math steps: the tangent of the friction coefficient
// on every recalculation (its fast path; 180 degrees takes the slow one), the
// logarithm behind decimal exponents near powers of ten, and TenPower.
void BM_TanOf(benchmark::State& state, Extended degrees)
{
    const Extended x = DegToRadian(degrees);
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        Extended t = TanOf(x);
        benchmark::DoNotOptimize(t);
    }
}

void BM_Log10Safe(benchmark::State& state, Extended x)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        Extended l = Log10Safe(x);
        benchmark::DoNotOptimize(l);
    }
}

void BM_TenPower(benchmark::State& state, Extended x)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        Extended p = TenPower(x);
        benchmark::DoNotOptimize(p);
    }
}

BENCHMARK_CAPTURE(BM_TanOf, half_degree, 0.5_x);
BENCHMARK_CAPTURE(BM_TanOf, degrees_1e5, 1e5_x);
BENCHMARK_CAPTURE(BM_TanOf, degrees_180_slow_path, 180.0_x);
BENCHMARK_CAPTURE(BM_Log10Safe, near_1000, 1000.5_x);
BENCHMARK_CAPTURE(BM_TenPower, whole_3, 3.0_x);

} // namespace
