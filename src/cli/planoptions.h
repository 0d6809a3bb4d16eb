// The planner's options of pivek-calc: the values of --sweep
// FIELD=FROM:TO:STEP and --tour KM[:RESERVE] (rows of kCalcOptions,
// calcoptions.h), read from the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formcontent.h"

namespace pivek {

// The values of a sweep, worked out exactly in decimal: value i is
// FROM + i * STEP for i = 0, 1, ... while it does not pass TO, held as a
// whole number of units of 10^-decimals. `decimals` is the larger count of
// decimals of FROM and STEP; every value is written with exactly that many.
struct DecimalSweep {
    int64_t from = 0;
    int64_t step = 1;
    int64_t count = 1;
    int32_t decimals = 0;

    // Value i in decimal: "-" for a negative value, the whole digits, and
    // with decimals `separator` followed by them ("5", "5.50", "-0.25").
    std::string Text(int64_t i, std::string_view separator) const;
};

// --sweep: the trip's field to replace and its values.
struct SweepOption {
    EditId field = EditId::kmh;
    DecimalSweep values;
};

// --tour: the tour length in km and the reserve in per cent, as texts.
struct TourOption {
    std::string km;
    std::string reserve;
};

// The most values a sweep may have for each trip.
inline constexpr int64_t kMostSweepValues = 1000000;

// The name of an input field on the command line: "akku", "pn", ..., "vwind".
std::string_view FieldName(EditId id);
// The names of all inputs in the order of the window's rows: "akku, pn, ...,
// vwind".
std::string FieldList();

// Reads the value of --sweep into `sweep`; returns why it cannot, in words,
// or an empty text.
std::string ReadSweep(std::string_view text, SweepOption& sweep);

// Reads the value of --tour into `tour` (RESERVE "20" when not given);
// returns why it cannot, in words, or an empty text.
std::string ReadTour(std::string_view text, TourOption& tour);

// The planner's options as the command line gives them.
struct PlanOptions {
    std::optional<SweepOption> sweep;
    std::optional<TourOption> tour;
};

} // namespace pivek
