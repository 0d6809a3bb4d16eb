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

#elif defined(__EMSCRIPTEN__)

#include <emscripten/em_js.h>

namespace pivek {

namespace {

// Node's C library knows no regional settings. The decimal symbol comes from
// Node's Intl instead, for the language of the environment's LC_ALL,
// LC_NUMERIC or LANG, the first one set, as the C library on Linux chooses
// it ("de_DE.UTF-8" is the language de-DE). Writes it to out, a buffer of
// size bytes; nothing for no variable, C or POSIX. (The body is JavaScript,
// which clang-format would take for C++.)
// clang-format off
EM_JS(void, NodeDecimalSymbol, (char* out, int size), {
    const env = (typeof process !== 'undefined' && process.env) ? process.env : {};
    const name = env['LC_ALL'] || env['LC_NUMERIC'] || env['LANG'] || '';
    const language = name.replace(/[.@].*$/, '').replace(/_/g, '-');
    let symbol = '';
    if (language !== '' && language !== 'C' && language !== 'POSIX') {
        try {
            const parts = new Intl.NumberFormat(language).formatToParts(1.5);
            for (const part of parts) {
                if (part.type === 'decimal') symbol = part.value;
            }
        } catch (e) {
            symbol = '';
        }
    }
    stringToUTF8(symbol, out, size);
});
// clang-format on

} // namespace

std::string RegionalSeparator()
{
    char symbol[8] = {};
    NodeDecimalSymbol(symbol, sizeof symbol);
    if (symbol[0] == '\0') return ".";
    return std::string(symbol);
}

const char* RegionalSettingsSource()
{
    return "LC_ALL / LC_NUMERIC / LANG, read through Node's Intl";
}

void ReadStandardInputAsBytes() {}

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
