/*
 * Counts 1000 metres to a leg, so 3 gives 3000.0.
 */
#include "legs.h"

#include "units.h"

double LegLength(int leg)
{
    const Metres length = 1000.0 * leg;
    return length;
}
