/*
 * Runs the model on a copy of the trip with another speed.
 */
#include "speedmodel.h"

namespace pivek::plan {

ModelState ModelAtSpeed(const TripValues& values, Extended kmh)
{
    TripValues atSpeed = values;
    // The empty error also discards a typed speed's reading failure.
    atSpeed[Index(EditId::kmh)] = TypedValue{kmh, {}};
    ModelState state;
    RunModel(state, atSpeed);
    return state;
}

} // namespace pivek::plan
