// pivek-calc as a whole, on any byte streams: the command line, then the
// trips. main() hands it the program's arguments and standard streams.
#pragma once

#include <string>
#include <vector>

#include "bytestream.h"
#include "tripstream.h"

namespace pivek {

struct ConsoleSettings {
    // The decimal separator of the regional settings, used without
    // --separator.
    std::string regionalSeparator = ".";
    // Where that separator comes from, in words for the help text.
    std::string regionalSource = "LC_ALL / LC_NUMERIC / LANG";
};

// Runs pivek-calc with `arguments` (UTF-8, without the program's name) and
// returns its exit status. --help and --version write their text to `out`;
// otherwise the trips are read from `in` (ConvertTrips). Messages go to
// `errors`.
ExitStatus RunPivekCalc(const std::vector<std::string>& arguments, const ConsoleSettings& settings,
                        ByteSource& in, ByteSink& out, ByteSink& errors);

} // namespace pivek
