// The decimal separator of the user's regional settings, read one way per
// system for the window and the console program alike.
#pragma once

#include <string>

namespace pivek {

// The decimal separator of the user's regional settings in UTF-8, "." when
// none is set.
//   Linux: the C library's LC_NUMERIC of the environment (LC_ALL, LC_NUMERIC,
//     LANG, the first one set), read without changing the process's own.
//   Windows: the decimal symbol of the thread's locale, the user's own
//     choice in the region settings included.
//   WebAssembly: on a page, Intl's decimal symbol for the browser's first
//     language; under Node, for the language of LC_ALL, LC_NUMERIC or LANG.
std::string RegionalSeparator();

// Where RegionalSeparator looks, in words for pivek-calc's help text.
const char* RegionalSettingsSource();

} // namespace pivek
