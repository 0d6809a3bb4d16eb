// The tour check: will the battery last a tour of a given length with a
// reserve left, and how fast may the rider go on average so that it does?
//
// For the page and pivek-calc --tour. Two typed inputs besides the trip's ten:
// the tour length in km ("Tourlänge", start text "60") and the reserve in per
// cent of the battery energy ("Reserve", start text "20"), read like the
// trip's texts (ParseNumber: a comma counts as the point, a text that is not a
// number gives 0). Two result lines:
//
//   arrival  "Akku bei Ankunft: 117 Wh (23 %)": the energy left at the end of
//            the tour, in Wh and (when E > 0) in whole per cent of E; green
//            when at least the reserve is left, yellow when less is left but
//            not less than nothing, red when the tour needs more than the
//            battery holds.
//   fastest  "Mit 20 % Reserve höchstens 21,0 km/h im Schnitt": the fastest
//            mean speed, to 0.1 km/h rounded down, at which the tour still
//            ends with the reserve left; no colour.
//
// A computation that fails (a FloatError of the absurd magnitudes, or a text
// beyond the extended range) shows the error's German message in place of
// its line; each line is computed on its own, so one can fail while the other
// is shown. Nothing is raised to the caller.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "extended.h"
#include "formcontent.h"
#include "model.h"
#include "modelstate.h"
#include "utilstr.h"

namespace pivek::plan {

// The tour check's boxes: caption, unit and start text.
inline constexpr std::string_view kTourLengthCaption = "Tourlänge";
inline constexpr std::string_view kTourLengthUnit = "km";
inline constexpr std::string_view kTourLengthStart = "60";
inline constexpr std::string_view kReserveCaption = "Reserve";
inline constexpr std::string_view kReserveUnit = "%";
inline constexpr std::string_view kReserveStart = "20";

// The search of the fastest speed covers walking pace to kFastestTenths, in
// steps of 0.1 km/h (speeds as tenths of a km/h).
inline constexpr int32_t kWalkingPaceTenths = 50; // 5 km/h
inline constexpr int32_t kFastestTenths = 1000;   // 100 km/h

// One result line of the planner.
struct PlanLine {
    std::string text; // UTF-8; the error's message when `error` is set
    std::optional<NamedColour> colour;
    std::optional<FloatErrorKind> error;
};

struct TourCheck {
    PlanLine arrival;
    PlanLine fastest;
};

// Both lines for the typed trip, the tour length and the reserve.
TourCheck CheckTour(const TripTexts& trip, std::string_view tourKm, std::string_view reservePercent,
                    const NumberFormat& format);
// The same for the trip's texts already read (ReadTrip).
TourCheck CheckTour(const TripValues& trip, std::string_view tourKm,
                    std::string_view reservePercent, const NumberFormat& format);

// Each line on its own, as CheckTour gives it. The fastest speed's line does
// not depend on the typed speed, which its search replaces.
PlanLine ArrivalCheck(const TripValues& trip, std::string_view tourKm,
                      std::string_view reservePercent, const NumberFormat& format);
PlanLine FastestCheck(const TripValues& trip, std::string_view tourKm,
                      std::string_view reservePercent, const NumberFormat& format);

// ---- The pieces, in the model's extended arithmetic -----------------------

// The energy left at the end of a tour of `tourMetres`, J: the battery energy
// minus the climb, the accelerations and the resisting force along the tour,
// ((E - Wh) - Wa) - ((Fw + Fr) * tourMetres).
Extended ArrivalEnergy(const ModelState& state, Extended tourMetres);

// The reserve in J: (E * reservePercent) / 100.
Extended ReserveEnergy(const ModelState& state, Extended reservePercent);

// Red when less than nothing is left, green when at least the reserve is
// left, yellow otherwise.
NamedColour ArrivalColour(Extended left, Extended reserve);

// The outcome of the search for the fastest mean speed.
struct FastestSpeed {
    enum class Kind {
        kFound,          // `tenths` is the fastest speed with the reserve left
        kNotEvenWalking, // even walking pace leaves less than the reserve
        kUpToTheFastest, // every speed up to kFastestTenths leaves the reserve
        kNotDecidable,   // a negative mass, stop count, cw, area or tour length
    };
    Kind kind = Kind::kNotDecidable;
    int32_t tenths = 0; // the speed in tenths of a km/h, for kFound
};

// Searches the fastest mean speed on the grid of 0.1 km/h at which the tour
// of `tourMetres` still ends with at least the reserve left. Raises the
// FloatError of the first model run that fails.
FastestSpeed FindFastestSpeed(const TripValues& values, Extended tourMetres,
                              Extended reservePercent);

} // namespace pivek::plan
