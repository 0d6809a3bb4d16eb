// A sample for scripts/check-include-cycles.sh: route.h includes
// detail/legs.h, which includes units.h from the folder above, so the two
// folders depend on each other although no file or module does.
#pragma once

#include "detail/legs.h"

Metres RouteLength(int legs);
