/*
 * Runs the console program from its arguments to its exit status. RunPivekCalc deals first with an
 * unusable command line, then with help, then with the version; otherwise it sets the decimal
 * separator and returns what ConvertTrips reports. Requested texts go to the output stream, while
 * complaints and the usage after a mistake go to the error stream, which keeps them out of the
 * results.
 */
#include "calcprogram.h"

#include <string_view>

#include "calcoptions.h"
#include "inputnames.h"
#include "pivekversion.h"
#include "utilstr.h"
#include "wraptext.h"

namespace pivek {

namespace {

// GNU style: the program's name and version, then what it is.
constexpr std::string_view kVersion =
    "pivek-calc " PIVEK_VERSION "\n"
    "Range and motor power of a pedelec, for scripts. TREVOLD Freeware.\n";

// The inputs of a trip line in their order, with their units in ASCII:
// "battery Wh, rated power W, ..., frontal area m^2, wind km/h".
std::string InputList()
{
    std::string list;
    for (const InputNames& input : kInputNames) {
        if (!list.empty()) list += ", ";
        list += input.brief;
        if (input.unit.empty()) continue;
        list += ' ';
        // Only this one unit is respelled; any other non-ASCII unit would pass through unchanged.
        list += input.unit == "m²" ? "m^2" : input.unit;
    }
    return list;
}

std::string Usage(const ConsoleSettings& settings)
{
    const std::string inputs =
        "Reads trips from standard input (UTF-8), one per line: " + InputList() +
        ", separated by TAB; missing fields at the end are empty. Writes one line per trip: "
        "the texts of the nine result lines, the colours of the range and power lines and the "
        "error message of a failed calculation, separated by TAB. A line with more than " +
        std::string(kEditCountEnglish) + " fields gets the error \"Zu viele Felder: N statt " +
        std::to_string(kEditCount) + "\" instead of results.";
    // The "--" line is written by hand because ParseCommandLine handles it without a table row.
    // Its text is aligned with the help column of OptionsHelp.
    return Synopsis() + "\n" + WrapText(inputs, 73) + "\n" + OptionsHelp(settings.regionalSource) +
           "  --             end of the options\n"
           "\n"
           "Exit status: 0 all lines were trips and all results were written;\n"
           "1 a read or write failed (the program stops at once); 2 a wrong option\n"
           "or separator, or UTF-16 or UTF-32 input; 3 some lines were not trips;\n"
           "4 the program failed on some lines (out of memory, an internal error),\n"
           "whose result lines hold the message.\n";
}

ExitStatus Show(std::string_view text, ByteSink& out, ByteSink& errors)
{
    std::string error;
    // A failed write must change the exit status, or a script would take a cut-off help text for
    // success.
    if (out.Write(text, error)) return kExitDone;
    Complain(errors, "standard output", error);
    return kExitReadOrWrite;
}

ExitStatus Misused(std::string_view problem, const ConsoleSettings& settings, ByteSink& errors)
{
    Complain(errors, "command line", problem);
    std::string ignored;
    // A failure here is ignored: there is no other stream to report it on, and the status is the
    // same either way.
    errors.Write("\n" + Usage(settings), ignored);
    return kExitUnusable;
}

} // namespace

ExitStatus RunPivekCalc(const std::vector<std::string>& arguments, const ConsoleSettings& settings,
                        ByteSource& in, ByteSink& out, ByteSink& errors)
{
    const ParsedCommandLine command = ParseCommandLine(arguments);
    if (!command.problem.empty()) {
        // A bad value for --tour gets just its own message, while an unknown option is followed by
        // the whole usage.
        if (!command.what.empty()) {
            Complain(errors, command.what, command.problem);
            return kExitUnusable;
        }
        return Misused(command.problem, settings, errors);
    }
    const CalcOptions& options = command.options;
    // Help is tested first, so "--version --help" shows the help.
    if (options.help) return Show(Usage(settings), out, errors);
    if (options.version) return Show(kVersion, out, errors);
    // ConvertTrips is not handed the separator, so it must be set before the call. The option
    // takes precedence over the regional setting.
    SetDecimalSeparator(options.separator.value_or(settings.regionalSeparator));
    return ConvertTrips(in, out, errors);
}

} // namespace pivek
