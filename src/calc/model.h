// The energy-balance model as a function of the ten typed texts: each text
// read as a number, then the fifteen quantities of ModelState formed from the
// numbers in the order of the physical derivation.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "extended.h"
#include "formcontent.h"
#include "modelstate.h"

namespace pivek {

// The ten typed texts of a trip, indexed by EditId (the order of the window's
// rows): battery Wh, rated power W, mass kg, friction angle degrees, climb m,
// speed km/h, stops, cw, frontal area m^2, wind km/h. UTF-8. The views must
// outlive the call they are handed to.
using TripTexts = std::array<std::string_view, kEditCount>;

// One typed text read as a number (ParseNumber): its value, or the error that
// reading it raised (a number beyond the extended range overflows).
struct TypedValue {
    Extended value = 0;
    std::optional<FloatErrorKind> error;

    // The value, or the reading's error raised now.
    Extended Get() const
    {
        if (error) throw FloatError(*error);
        return value;
    }
};

// The ten texts read as numbers, indexed by EditId.
using TripValues = std::array<TypedValue, kEditCount>;

// Reads one typed text; an error stays with its value.
TypedValue ReadTyped(std::string_view text);

// Reads each of the ten texts (ReadTyped).
TripValues ReadTrip(const TripTexts& texts);

// Fills `state` from the ten values in the model's order: E, Pn, m, Fg, mue,
// Fr, Wh, v, nstop, Wa, cw, vw (the wind is read before the area), A, Fw, s.
// A value is asked for at the step that uses it, so the error of a text that
// could not be read is raised there. A FloatError ends the run at the
// failing step: the fields stored before keep their new values, the field of
// that step and all later ones what `state` held before.
void RunModel(ModelState& state, const TripValues& values);

// The power that holds the speed v on the level against friction and air
// drag, W: ((v + vw) * Fw) + (Fr * v). May raise the overflow error.
Extended RequiredPower(const ModelState& state);

} // namespace pivek
