// A sample for scripts/check-include-cycles.sh: left.cpp needs right.h and
// right.cpp needs left.h, a cycle of modules that no header shows.
#pragma once

int Left();
