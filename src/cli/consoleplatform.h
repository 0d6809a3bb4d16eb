// What pivek-calc does differently on Linux, on Windows and under Node.
#pragma once

#include <string>

namespace pivek {

// The decimal separator of the user's regional settings, "." when none is
// set. Linux: LC_NUMERIC of the environment (LC_ALL, LC_NUMERIC, LANG).
// Windows: the decimal symbol of the thread's locale, as the window takes it.
// Node (WebAssembly): the same variables, their language's decimal symbol
// taken from Node's Intl.
std::string RegionalSeparator();

// Where RegionalSeparator looks, in words for the help text.
const char* RegionalSettingsSource();

// Makes standard input deliver its bytes unchanged. On Windows the C run-time
// reads text mode by default: it would turn CR LF into LF and end the input
// at a Ctrl-Z byte. pivek-calc handles a CR before the line end itself and
// must read the same trips from the same file on every system. Its output
// stays in the system's text mode (CR LF line ends on Windows).
void ReadStandardInputAsBytes();

} // namespace pivek
