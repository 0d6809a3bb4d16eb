/*
 * Parses the command line and builds its help from one table, so an option added there is
 * accepted, listed in the synopsis and explained together. ParseCommandLine finds the row for each
 * option and hands the value to its take function, which checks it and stores it in CalcOptions.
 * Reading goes on after a mistake, but the first one is what the caller gets. Synopsis and
 * OptionsHelp walk the same rows in table order.
 */
#include "calcoptions.h"

#include <algorithm>

#include "separatoroption.h"

namespace pivek {

// The take functions capture nothing, because CalcOption holds a plain function pointer.
const std::vector<CalcOption> kCalcOptions = {
    {"--separator", "", "C",
     "decimal separator of the results: one printable character\n"
     "that is not a digit or number of any script, sign, e, E,\n"
     "blank, TAB, line end, control or format character or\n"
     "combining mark; default: from {regional},\n"
     "else \".\"",
     false,
     [](CalcOptions& o, std::string_view value) {
         // A repeated --separator is accepted, and the later value replaces the earlier one.
         std::string problem = SeparatorProblem(value);
         if (problem.empty()) o.separator = std::string(value);
         return problem;
     }},
    {"--sweep", "", "FIELD=FROM:TO:STEP",
     "one result line per value FROM, FROM+STEP, ... not beyond\n"
     "TO in place of the trip's FIELD, one of\n"
     "{fields};\n"
     "the value as an extra first field. FROM, TO, STEP: decimal\n"
     "numbers (sign, digits, point or comma; no exponent; at most\n"
     "18 digits). The values are exact decimals with the decimals\n"
     "of FROM and STEP (kmh=5:6:0.5 gives 5.0, 5.5, 6.0), typed\n"
     "into the trip with a point; at most 1000000 per trip",
     false,
     [](CalcOptions& o, std::string_view value) {
         // Tested before emplace(), which would discard the sweep already read. After a failed
         // ReadSweep the optional still holds a value, but the returned problem makes the whole
         // command line unusable.
         if (o.plan.sweep) return std::string("give it once");
         return ReadSweep(value, o.plan.sweep.emplace());
     }},
    {"--tour", "", "KM[:RESERVE]",
     "three more fields per line for a tour of KM km that should\n"
     "leave RESERVE per cent of the battery (default 20): the\n"
     "energy left on arrival (\"Akku bei Ankunft: 117 Wh (23 %)\"),\n"
     "its colour (clGreen: the reserve is left, clYellow: less,\n"
     "clRed: the battery does not last; - for a message), and the\n"
     "fastest mean speed, to 0.1 km/h rounded down, that leaves\n"
     "the reserve (\"Mit 20 % Reserve höchstens 21.0 km/h im\n"
     "Schnitt\"); a failed computation shows its error message",
     false,
     [](CalcOptions& o, std::string_view value) {
         if (o.plan.tour) return std::string("give it once");
         return ReadTour(value, o.plan.tour.emplace());
     }},
    {"--help", "-h", "", "show this text", true,
     [](CalcOptions& o, std::string_view) {
         // Only noted here, so a mistake later in the line still takes precedence over showing the
         // help.
         o.help = true;
         return std::string();
     }},
    {"--version", "", "", "show the version", true,
     [](CalcOptions& o, std::string_view) {
         o.version = true;
         return std::string();
     }},
};

namespace {

const CalcOption* Find(std::string_view name)
{
    for (const CalcOption& option : kCalcOptions) {
        if (name == option.name || (!option.alias.empty() && name == option.alias)) return &option;
    }
    return nullptr;
}

constexpr size_t kHelpColumn = 17;
// The synopsis goes on below itself beyond this width.
constexpr size_t kSynopsisWidth = 79;

} // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    ParsedCommandLine parsed;
    auto refuse = [&parsed](std::string problem, std::string_view what = {}) {
        if (!parsed.problem.empty()) return; // the first mistake is the one reported
        parsed.problem = std::move(problem);
        parsed.what = what;
    };
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view arg = arguments[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        // An empty argument and a lone "-" count as plain arguments, as does everything after
        // "--".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            refuse("unexpected argument '" + std::string(arg) +
                   "': pivek-calc reads its trips from standard input");
            continue;
        }
        // Only long options are split, and at the first "=": "--sweep=kmh=5:6:0.5" gives the name
        // "--sweep" and the value "kmh=5:6:0.5". "-h=x" stays whole and is unknown.
        const size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
        const std::string_view name = arg.substr(0, equals);
        const CalcOption* option = Find(name);
        if (option == nullptr) {
            refuse("unknown option '" + std::string(arg) + "'");
            continue;
        }
        std::string_view value;
        if (option->value.empty()) {
            // Even an empty value is refused, as in "--help=".
            if (equals != std::string_view::npos) {
                refuse("option '" + std::string(name) + "' takes no value");
                continue;
            }
        } else if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like, so a "--" in this place is the
            // value and does not end the options.
            value = arguments[++i];
        } else {
            refuse("option '" + std::string(name) + "' needs a value: " + std::string(name) + " " +
                   std::string(option->value));
            continue;
        }
        std::string problem = option->take(parsed.options, value);
        // The name passed along is the table's, and it tells the caller to report the problem
        // without the usage.
        if (!problem.empty()) refuse(std::move(problem), option->name);
    }
    return parsed;
}

std::string Synopsis()
{
    const std::string program = "Usage: pivek-calc";
    std::string runs = program;
    size_t lineStart = 0;
    auto add = [&](const std::string& word) {
        // The 1 is the blank before the word. A word that would go beyond the width starts a new
        // line, indented by the 17 characters of "Usage: pivek-calc" so that the options line up.
        if (runs.size() - lineStart + 1 + word.size() > kSynopsisWidth) {
            runs += "\n";
            lineStart = runs.size();
            runs += std::string(program.size(), ' ');
        }
        runs += " " + word;
    };
    std::string shows;
    for (const CalcOption& option : kCalcOptions) {
        // Options that show a text and end the program are gathered for a usage line of their own:
        // "--help | --version".
        if (option.shows) {
            shows += (shows.empty() ? "" : " | ") + std::string(option.name);
        } else {
            add("[" + std::string(option.name) +
                (option.value.empty() ? "" : " " + std::string(option.value)) + "]");
        }
    }
    add("[--]");
    return runs + "\n       pivek-calc " + shows + "\n";
}

std::string OptionsHelp(std::string_view regionalSource)
{
    std::string text;
    for (const CalcOption& option : kCalcOptions) {
        std::string head = "  " + std::string(option.name);
        if (!option.value.empty()) head += " " + std::string(option.value);
        // substr(2) drops the indentation already in head, so "  --help" becomes "  -h, --help".
        if (!option.alias.empty()) head = "  " + std::string(option.alias) + ", " + head.substr(2);
        // At least two blanks must separate the head from its help. "  --separator C" has 15
        // characters and just fits; "  --tour KM[:RESERVE]" has more and gets its own line.
        if (head.size() + 2 > kHelpColumn) {
            text += head + "\n";
            head.clear();
        }
        // Pads the head to the help column, or makes a blank indentation when the head has already
        // been written.
        head.resize(kHelpColumn, ' ');
        std::string help(option.help);
        // The numbers 10 and 8 are the lengths of the placeholders. An inserted text must not
        // contain its own placeholder, or the loop would never end.
        for (size_t at; (at = help.find("{regional}")) != std::string::npos;)
            help.replace(at, 10, regionalSource);
        for (size_t at; (at = help.find("{fields}")) != std::string::npos;)
            help.replace(at, 8, FieldList());
        size_t begin = 0;
        bool first = true;
        for (;;) {
            const size_t end = help.find('\n', begin);
            // On the last line end is npos; the count is then larger than what is left, and substr
            // takes the rest.
            text += (first ? head : std::string(kHelpColumn, ' ')) +
                    help.substr(begin, end - begin) + "\n";
            first = false;
            if (end == std::string::npos) break;
            begin = end + 1;
        }
    }
    return text;
}

} // namespace pivek
