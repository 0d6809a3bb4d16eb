#include "consoleplatform.h"

#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace pivek {

std::string RegionalSeparator()
{
    // LOCALE_SDECIMAL holds at most three characters and the terminating zero.
    char symbol[4] = {};
    const int length = GetLocaleInfoA(GetThreadLocale(), LOCALE_SDECIMAL, symbol, sizeof symbol);
    if (length <= 1 || symbol[0] == '\0') return ".";
    return std::string(symbol);
}

const char* RegionalSettingsSource()
{
    return "the decimal symbol of the Windows region settings";
}

void ReadStandardInputAsBytes()
{
    _setmode(_fileno(stdin), _O_BINARY);
}

} // namespace pivek

#else

#include <clocale>

namespace pivek {

std::string RegionalSeparator()
{
    std::string separator = ".";
    if (std::setlocale(LC_NUMERIC, "") != nullptr) {
        const char* point = std::localeconv()->decimal_point;
        if (point != nullptr && *point != '\0') separator = point;
    }
    std::setlocale(LC_NUMERIC, "C");
    return separator;
}

const char* RegionalSettingsSource()
{
    return "LC_ALL / LC_NUMERIC / LANG";
}

void ReadStandardInputAsBytes() {}

} // namespace pivek

#endif
