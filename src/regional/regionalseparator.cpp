#include "regionalseparator.h"

#if defined(_WIN32)

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace pivek {

std::string RegionalSeparator()
{
    // The wide function: the symbol as the user set it, whatever the code
    // page of the ANSI functions could hold.
    const LCID locale = GetThreadLocale();
    const int size = GetLocaleInfoW(locale, LOCALE_SDECIMAL, nullptr, 0);
    if (size <= 1) return ".";
    std::wstring symbol(size_t(size), L'\0');
    const int length = GetLocaleInfoW(locale, LOCALE_SDECIMAL, symbol.data(), size);
    if (length <= 1 || symbol[0] == L'\0') return ".";
    symbol.resize(size_t(length - 1)); // without the terminating zero
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, symbol.data(), int(symbol.size()), nullptr, 0,
                                          nullptr, nullptr);
    if (bytes <= 0) return ".";
    std::string utf8(size_t(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, symbol.data(), int(symbol.size()), utf8.data(), bytes, nullptr,
                        nullptr);
    return utf8;
}

const char* RegionalSettingsSource()
{
    return "the decimal symbol of the Windows region settings";
}

} // namespace pivek

#elif defined(__EMSCRIPTEN__)

#include <emscripten.h>

namespace pivek {

namespace {

// The C library of WebAssembly knows no regional settings; Intl knows the
// decimal symbol of a language. On a page the language is the browser's
// first; under Node it is that of the environment's LC_ALL, LC_NUMERIC or
// LANG, the first one set, as the C library on Linux chooses it
// ("de_DE.UTF-8" is the language de-DE), none for C or POSIX. Node is asked
// first: newer ones have a navigator too, whose languages are not the
// environment's. Writes the symbol to out, a buffer of size bytes; nothing
// where there is none. (The body is JavaScript, which clang-format would take
// for C++.)
//
// A page answers the commonest languages from a table: the first Intl number
// format of a page loads the browser's number data, which takes longer than
// everything else at the page's start. The table holds what Intl answers for
// these languages (the page tests check it against Intl in each browser);
// any other language is asked of Intl.
// clang-format off
EM_JS(void, IntlDecimalSymbol, (char* out, int size), {
    const pivekKnownDecimalSymbols = {"de": ",", "de-DE": ",", "de-AT": ",", "en": ".", "en-US": ".",
        "en-GB": ".", "fr": ",", "fr-FR": ",", "it": ",", "it-IT": ",", "es": ",", "es-ES": ",",
        "nl": ",", "nl-NL": ",", "pl": ",", "pl-PL": ","};
    const node = typeof process !== "undefined" && !!process.versions && !!process.versions.node;
    let language;
    if (!node && typeof navigator !== "undefined") {
        const languages = navigator.languages && navigator.languages.length
            ? navigator.languages : [navigator.language];
        language = languages[0];
    } else {
        const env = (typeof process !== "undefined" && process.env) ? process.env : {};
        const name = env["LC_ALL"] || env["LC_NUMERIC"] || env["LANG"] || "";
        language = name.replace(/[.@].*$/, "").replace(/_/g, "-");
        if (language === "" || language === "C" || language === "POSIX") language = null;
    }
    let symbol = "";
    if (!node && Object.prototype.hasOwnProperty.call(pivekKnownDecimalSymbols, language)) {
        symbol = pivekKnownDecimalSymbols[language];
    } else if (language !== null) {
        try {
            const parts = new Intl.NumberFormat(language).formatToParts(1.5);
            for (const part of parts) {
                if (part.type === "decimal") symbol = part.value;
            }
        } catch (e) {
            symbol = "";
        }
    }
    stringToUTF8(symbol, out, size);
});
// clang-format on

} // namespace

std::string RegionalSeparator()
{
    char symbol[32] = {};
    IntlDecimalSymbol(symbol, sizeof symbol);
    if (symbol[0] == '\0') return ".";
    return std::string(symbol);
}

const char* RegionalSettingsSource()
{
    return "LC_ALL / LC_NUMERIC / LANG, through Intl";
}

} // namespace pivek

#else

#include <langinfo.h>
#include <locale.h>

namespace pivek {

std::string RegionalSeparator()
{
    // The environment's numeric conventions in a locale object of their own,
    // put in force for this thread alone while it is read: the process's stay
    // as they are (the point, "C", in both programs, which read and write
    // numbers with their own conversions), and no other thread meets a comma
    // for a moment. (Read through the thread's locale rather than asked of the
    // object: a static program's C library answers the object's question with
    // the point whatever the locale.)
    std::string separator = ".";
    const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", locale_t(0));
    if (numeric != locale_t(0)) {
        const locale_t previous = uselocale(numeric);
        const char* point = nl_langinfo(RADIXCHAR);
        if (point != nullptr && *point != '\0') separator = point;
        uselocale(previous);
        freelocale(numeric);
    }
    return separator;
}

const char* RegionalSettingsSource()
{
    return "LC_ALL / LC_NUMERIC / LANG";
}

} // namespace pivek

#endif
