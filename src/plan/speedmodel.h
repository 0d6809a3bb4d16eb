// The typed trip at another mean speed: the model run on the ten typed
// values with the speed replaced, in the same extended arithmetic as the
// window's recalculation.
#pragma once

#include "extended.h"
#include "model.h"
#include "modelstate.h"

namespace pivek::plan {

// The model of the trip `values` with the mean speed `kmh` (km/h) in place of
// the typed one, run on a fresh ModelState. Raises the FloatError of a value
// that could not be read (when the model reaches it) or of a failing step.
ModelState ModelAtSpeed(const TripValues& values, Extended kmh);

// The value of a typed text, or its reading's error raised now.
inline Extended ValueOf(const TripValues& values, EditId id)
{
    return values[Index(id)].Get();
}

} // namespace pivek::plan
