// pivek-calc: the pedelec range calculator for scripts. Reads one trip per
// line (ten TAB-separated inputs in the order of the window's rows) and writes
// one line of results per trip.

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "consoleplatform.h"
#include "floatmode.h"
#include "memorywindow.h"
#include "pivekversion.h"
#include "tripline.h"
#include "utilstr.h"

namespace pivek {

namespace {

// GNU style: the program's name and version, then what it is.
constexpr const char* kVersion =
    "pivek-calc " PIVEK_VERSION "\n"
    "Range and motor power of a pedelec, for scripts. TREVOLD Freeware.\n";

void PrintUsage(std::FILE* stream)
{
    std::fprintf(stream,
                 "Usage: pivek-calc [--separator C]\n"
                 "       pivek-calc --help | --version\n"
                 "\n"
                 "Reads trips from standard input, one per line: battery Wh, rated power W,\n"
                 "mass kg, friction angle degrees, climb m, speed km/h, stops, cw, frontal\n"
                 "area m^2, wind km/h, separated by TAB. Writes one line per trip: the texts\n"
                 "of the nine result lines, the colours of the range and power lines and the\n"
                 "error message of a failed calculation, separated by TAB.\n"
                 "\n"
                 "  --separator C  decimal separator of the results (default: from the\n"
                 "                 regional settings, %s, else \".\")\n"
                 "  --help         show this text\n"
                 "  --version      show the version\n",
                 RegionalSettingsSource());
}

void Flush(std::string& out)
{
    std::fwrite(out.data(), 1, out.size(), stdout);
    out.clear();
}

} // namespace

} // namespace pivek

int main(int argc, char** argv)
{
    using namespace pivek;
    SetExtendedFloatMode();
    std::string separator;
    bool separatorGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return 0;
        }
        if (arg == "--version") {
            std::fputs(kVersion, stdout);
            return 0;
        }
        if (arg == "--separator" && i + 1 < argc) {
            separator = argv[++i];
            separatorGiven = true;
        } else if (arg.starts_with("--separator=")) {
            separator = arg.substr(std::strlen("--separator="));
            separatorGiven = true;
        } else {
            std::fprintf(stderr, "pivek-calc: unknown or incomplete option '%s'\n\n", argv[i]);
            PrintUsage(stderr);
            return 2;
        }
    }
    SetDecimalSeparator(separatorGiven ? separator : RegionalSeparator());
    ReadStandardInputAsBytes();

    MemoryWindow window;
    std::string pending; // an input line not yet ended by '\n'
    std::string out;
    out.reserve(1 << 17);
    static char buffer[1 << 16];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        std::string_view chunk(buffer, got);
        size_t newline;
        while ((newline = chunk.find('\n')) != std::string_view::npos) {
            if (pending.empty()) {
                EvaluateTrip(chunk.substr(0, newline), window, out);
            } else {
                pending.append(chunk.substr(0, newline));
                EvaluateTrip(pending, window, out);
                pending.clear();
            }
            chunk.remove_prefix(newline + 1);
            if (out.size() >= (1 << 16)) Flush(out);
        }
        pending.append(chunk);
    }
    if (!pending.empty()) EvaluateTrip(pending, window, out);
    Flush(out);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
