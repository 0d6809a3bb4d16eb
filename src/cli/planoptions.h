// The planner's options of pivek-calc: --sweep FIELD=FROM:TO:STEP and
// --tour KM[:RESERVE], read from the command line into values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The lines of pivek-calc --help on --sweep and --tour.
inline constexpr std::string_view kPlanOptionsHelp =
    "  --sweep FIELD=FROM:TO:STEP\n"
    "                 one result line per value FROM, FROM+STEP, ... not beyond\n"
    "                 TO in place of the trip's FIELD (akku, pn, m, wreib, h,\n"
    "                 kmh, nstop, cw, awind, vwind), the value as an extra first\n"
    "                 field. FROM, TO, STEP: decimal numbers (sign, digits, point\n"
    "                 or comma; no exponent; at most 18 digits). The values are\n"
    "                 exact decimals with the decimals of FROM and STEP (kmh=5:6:0.5\n"
    "                 gives 5.0, 5.5, 6.0), typed into the trip with a point; at\n"
    "                 most 1000000 per trip\n"
    "  --tour KM[:RESERVE]\n"
    "                 three more fields per line for a tour of KM km that should\n"
    "                 leave RESERVE per cent of the battery (default 20): the\n"
    "                 energy left on arrival (\"Akku bei Ankunft: 117 Wh (23 %)\"),\n"
    "                 its colour (clGreen: the reserve is left, clYellow: less,\n"
    "                 clRed: the battery does not last; - for a message), and the\n"
    "                 fastest mean speed, to 0.1 km/h rounded down, that leaves\n"
    "                 the reserve (\"Mit 20 % Reserve höchstens 21.0 km/h im\n"
    "                 Schnitt\"); a failed computation shows its error message\n";

// The most values a sweep may have for each trip.
inline constexpr int64_t kMostSweepValues = 1000000;

// The name of an input field on the command line: "akku", "pn", ..., "vwind".
std::string_view FieldName(EditId id);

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

// What TakePlanOption made of an argument.
struct PlanOptionUse {
    bool taken = false;  // the argument is --sweep or --tour (with its value)
    std::string option;  // "--sweep" or "--tour"
    std::string problem; // why its value cannot be used; empty when it can
};

// Takes arguments[i] when it is --sweep or --tour with its value, given as
// "--sweep VALUE" (then i moves on to the value) or "--sweep=VALUE", and
// stores the value in `plan`. An option without a value is not taken: the
// caller reports it as incomplete.
PlanOptionUse TakePlanOption(const std::vector<std::string>& arguments, size_t& i,
                             PlanOptions& plan);

} // namespace pivek
