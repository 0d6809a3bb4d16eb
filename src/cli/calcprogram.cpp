#include "calcprogram.h"

#include <string_view>
#include <utility>

#include "pivekversion.h"
#include "planoptions.h"
#include "separatoroption.h"
#include "utilstr.h"

namespace pivek {

namespace {

// GNU style: the program's name and version, then what it is.
constexpr std::string_view kVersion =
    "pivek-calc " PIVEK_VERSION "\n"
    "Range and motor power of a pedelec, for scripts. TREVOLD Freeware.\n";

std::string Usage(const ConsoleSettings& settings)
{
    return "Usage: pivek-calc [--separator C] [--sweep FIELD=FROM:TO:STEP]\n"
           "                  [--tour KM[:RESERVE]]\n"
           "       pivek-calc --help | --version\n"
           "\n"
           "Reads trips from standard input (UTF-8), one per line: battery Wh, rated\n"
           "power W, mass kg, friction angle degrees, climb m, speed km/h, stops, cw,\n"
           "frontal area m^2, wind km/h, separated by TAB; missing fields at the end\n"
           "are empty. Writes one line per trip (with --sweep, one per swept value):\n"
           "the texts of the nine result lines, the colours of the range and power\n"
           "lines and the error message of a failed calculation, separated by TAB.\n"
           "A line with more than ten fields gets the error \"Zu viele Felder: N\n"
           "statt 10\" instead of results.\n"
           "\n"
           "  --separator C  decimal separator of the results: one character that is\n"
           "                 not a digit, sign, e, E, blank, TAB or line end; default:\n"
           "                 from " +
           settings.regionalSource +
           ",\n"
           "                 else \".\"\n" +
           std::string(kPlanOptionsHelp) +
           "  --help         show this text\n"
           "  --version      show the version\n"
           "\n"
           "Exit status: 0 all lines were trips and all results were written;\n"
           "1 a read or write failed (the program stops at once); 2 a wrong option,\n"
           "option value or separator, or UTF-16 input; 3 some lines were not trips.\n";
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
    constexpr std::string_view kSeparatorIs = "--separator=";
    std::string separator;
    bool separatorGiven = false;
    TripOptions options;
    PlanOptionUse planProblem; // the first --sweep or --tour whose value cannot be used
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view arg = arguments[i];
        if (arg == "--help" || arg == "-h") return Show(Usage(settings), out, errors);
        if (arg == "--version") return Show(kVersion, out, errors);
        if (arg == "--separator" && i + 1 < arguments.size()) {
            separator = arguments[++i];
            separatorGiven = true;
        } else if (arg.starts_with(kSeparatorIs)) {
            separator = arg.substr(kSeparatorIs.size());
            separatorGiven = true;
        } else if (PlanOptionUse use = TakePlanOption(arguments, i, options.plan); use.taken) {
            if (planProblem.problem.empty()) planProblem = std::move(use);
        } else {
            return Misused("unknown or incomplete option '" + std::string(arg) + "'", settings,
                           errors);
        }
    }
    if (separatorGiven) {
        const std::string problem = SeparatorProblem(separator);
        if (!problem.empty()) {
            Complain(errors, "--separator", problem);
            return kExitUnusable;
        }
    }
    if (!planProblem.problem.empty()) {
        Complain(errors, planProblem.option, planProblem.problem);
        return kExitUnusable;
    }
    options.format = NumberFormat(separatorGiven ? separator : settings.regionalSeparator);
    return ConvertTrips(in, out, errors, options);
}

} // namespace pivek
