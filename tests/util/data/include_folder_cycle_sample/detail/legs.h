// The lower folder of the sample, reaching back up for units.h (see route.h).
#pragma once

#include "units.h"

Metres LegLength(int leg);
