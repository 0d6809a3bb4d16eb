// pivek-calc: the pedelec range calculator for scripts. Reads one trip per
// line (ten TAB-separated inputs in the order of the window's rows) and writes
// one line of results per trip.

#include <string>
#include <vector>

#include "calcprogram.h"
#include "consoleplatform.h"
#include "floatmode.h"
#include "regionalseparator.h"

#ifdef _WIN32
#include <cwchar>

#include "utf16text.h"
#endif

namespace {

int RunOnStandardStreams(const std::vector<std::string>& arguments)
{
    using namespace pivek;
    SetExtendedFloatMode();
    ConsoleSettings settings;
    settings.regionalSeparator = RegionalSeparator();
    settings.regionalSource = RegionalSettingsSource();
    return RunPivekCalc(arguments, settings, StandardInput(), StandardOutput(), StandardError());
}

} // namespace

#ifdef _WIN32

// Windows hands over the command line in UTF-16 (wmain, linked with
// -municode); the arguments in the ANSI code page would lose or garble any
// character outside it.
int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const wchar_t* arg = argv[i];
        arguments.push_back(pivek::Utf8FromUtf16(std::u16string(arg, arg + std::wcslen(arg))));
    }
    return RunOnStandardStreams(arguments);
}

#else

int main(int argc, char** argv)
{
    return RunOnStandardStreams(std::vector<std::string>(argv + 1, argv + argc));
}

#endif
