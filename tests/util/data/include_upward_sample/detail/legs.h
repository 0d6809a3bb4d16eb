// A sample for scripts/check-include-cycles.sh: legs.cpp in the lower folder
// reaches up for units.h. Nothing above includes this folder, so no loop of
// files, modules or folders shows it; the check fails all the same.
#pragma once

double LegLength(int leg);
