// pivek-calc's command line: the table of its options, read into
// CalcOptions, and the help text made from the same table.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planoptions.h"

namespace pivek {

// What the command line asks for.
struct CalcOptions {
    bool help = false;
    bool version = false;
    std::optional<std::string> separator; // checked (SeparatorProblem)
    PlanOptions plan;                     // --sweep and --tour, each at most once
};

// One option of the table.
struct CalcOption {
    std::string_view name;  // "--separator"
    std::string_view alias; // another name ("-h"), or empty
    // The name of its value in the help ("C"); empty for an option without
    // one, given as NAME VALUE or NAME=VALUE.
    std::string_view value;
    // Its lines in the help text; "{regional}" stands for where the regional
    // settings come from, "{fields}" for the inputs' names (FieldList). They begin beside the
    // option's name, or on the line below it when the name and value leave no room.
    std::string_view help;
    // Whether the option shows a text and ends the program (--help).
    bool shows;
    // Takes the option's value into `options`; returns why the value cannot
    // be used (a message of its own, without the usage), empty when it can.
    std::string (*take)(CalcOptions& options, std::string_view value);
};

extern const std::vector<CalcOption> kCalcOptions;

struct ParsedCommandLine {
    CalcOptions options;
    // Why the command line cannot be used, empty when it can. With a
    // non-empty `what` the message names that ("--separator") and needs no
    // usage; otherwise it is one of the command line as a whole.
    std::string problem;
    std::string what;
};

// Reads the arguments (without the program's name). The whole line is read
// before anything is done, so that the order of the options never changes
// the outcome: a mistake anywhere makes it unusable, whatever else it asks
// for. "--" ends the options; pivek-calc takes no other arguments.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The synopsis and the option lines of the help, from the table.
std::string OptionsHelp(std::string_view regionalSource);
std::string Synopsis();

} // namespace pivek
