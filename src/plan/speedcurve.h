// The speed curve: the typed trip with its mean speed replaced by 5, 6, ...,
// 45 km/h, and at each speed the range and the required power as the window's
// range and power lines would show them, with their colours.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "extended.h"
#include "formcontent.h"
#include "model.h"
#include "utilstr.h"

namespace pivek::plan {

inline constexpr int32_t kCurveFirstKmh = 5;
inline constexpr int32_t kCurveLastKmh = 45;

// One speed of the curve. Each series is there when the recalculation at this
// speed got as far as its line; `error` says why one is missing.
struct SpeedPoint {
    int32_t kmh = 0;
    std::optional<FloatErrorKind> error; // the error that ended the run at this speed

    // The range in km as the range line shows it (s * 0.001, or 0 when the
    // battery energy is not positive), and that line's colour.
    bool hasRange = false;
    Extended rangeKm = 0;
    NamedColour rangeColour = NamedColour::clRed;
    std::string rangeText; // the shown number: "87,15"

    // The required power Prw in W, and the power line's colour, which needs a
    // positive rated power (otherwise the window shows no power line and
    // there is no colour).
    bool hasPower = false;
    Extended power = 0;
    std::optional<NamedColour> powerColour;
    std::string powerText; // the shown number: "86"
};

struct SpeedCurve {
    std::vector<SpeedPoint> points; // 5 to 45 km/h, one per km/h
    // The rated power Pn, when its text could be read and it is positive.
    std::optional<Extended> ratedPower;
    // The typed speed, when its text could be read.
    std::optional<Extended> typedKmh;
};

// The curve of the typed trip. At every speed the trip's model and readout
// run as for the window (with a fresh model), so each point's texts and
// colours are those that pivek-calc prints for the trip with the speed's text
// ("5" to "45") in place of the typed one. Raises nothing.
SpeedCurve SpeedCurveOf(const TripTexts& trip, const NumberFormat& format);

} // namespace pivek::plan
