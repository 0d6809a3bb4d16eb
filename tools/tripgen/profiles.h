// The named trip files made from everyday trips (everyday.h): each with its
// seed and count, so that its file can be made again trip for trip.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace pivek::tripgen {

struct EverydayProfile {
    std::string_view name;
    std::string_view purpose;
    uint64_t seed;
    long long count;
};

// pivek-calc timed over a large input (scripts/bench.sh), and the benchmark
// of a trip's evaluation (bench/bench_calculate.cpp).
inline constexpr EverydayProfile kBenchProfile{
    "bench", "a million trips for timing pivek-calc (scripts/bench.sh)", 0x5EED2024, 1000000};

// Typed into the web page by the browser tests (scripts/test-web.sh), which
// expect exactly this many.
inline constexpr EverydayProfile kWebProfile{
    "web", "the trips typed into the web page (scripts/test-web.sh)", 0x3EB5EED, 200};

inline constexpr EverydayProfile kEverydayProfiles[] = {kBenchProfile, kWebProfile};

} // namespace pivek::tripgen
