#include "calcprogram.h"

#include <string_view>

#include "calcoptions.h"
#include "pivekversion.h"
#include "utilstr.h"

namespace pivek {

namespace {

// GNU style: the program's name and version, then what it is.
constexpr std::string_view kVersion =
    "pivek-calc " PIVEK_VERSION "\n"
    "Range and motor power of a pedelec, for scripts. TREVOLD Freeware.\n";

std::string Usage(const ConsoleSettings& settings)
{
    return Synopsis() +
           "\n"
           "Reads trips from standard input (UTF-8), one per line: battery Wh, rated\n"
           "power W, mass kg, friction angle degrees, climb m, speed km/h, stops, cw,\n"
           "frontal area m^2, wind km/h, separated by TAB; missing fields at the end\n"
           "are empty. Writes one line per trip (with --sweep, one per swept value):\n"
           "the texts of the nine result lines, the colours of the range and power\n"
           "lines and the error message of a failed calculation, separated by TAB.\n"
           "A line with more than ten fields gets the error \"Zu viele Felder: N\n"
           "statt 10\" instead of results.\n"
           "\n" +
           OptionsHelp(settings.regionalSource) +
           "  --             end of the options\n"
           "\n"
           "Exit status: 0 all lines were trips and all results were written;\n"
           "1 a read or write failed (the program stops at once); 2 a wrong option,\n"
           "option value or separator, or UTF-16 or UTF-32 input; 3 some lines were\n"
           "not trips; 4 the program failed on some lines (out of memory, an\n"
           "internal error), whose result lines hold the message.\n";
}

ExitStatus Show(std::string_view text, ByteSink& out, ByteSink& errors)
{
    std::string error;
    if (out.Write(text, error)) return kExitDone;
    Complain(errors, "standard output", error);
    return kExitReadOrWrite;
}

ExitStatus Misused(std::string_view problem, const ConsoleSettings& settings, ByteSink& errors)
{
    Complain(errors, "command line", problem);
    std::string ignored;
    errors.Write("\n" + Usage(settings), ignored);
    return kExitUnusable;
}

} // namespace

ExitStatus RunPivekCalc(const std::vector<std::string>& arguments, const ConsoleSettings& settings,
                        ByteSource& in, ByteSink& out, ByteSink& errors)
{
    const ParsedCommandLine command = ParseCommandLine(arguments);
    if (!command.problem.empty()) {
        if (!command.what.empty()) {
            Complain(errors, command.what, command.problem);
            return kExitUnusable;
        }
        return Misused(command.problem, settings, errors);
    }
    const CalcOptions& options = command.options;
    if (options.help) return Show(Usage(settings), out, errors);
    if (options.version) return Show(kVersion, out, errors);
    const TripOptions trips{NumberFormat(options.separator.value_or(settings.regionalSeparator)),
                            options.plan};
    return ConvertTrips(in, out, errors, trips);
}

} // namespace pivek
