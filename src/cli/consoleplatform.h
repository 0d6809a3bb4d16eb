// What pivek-calc does differently on Linux, on Windows and under Node.
#pragma once

#include <string>

#include "bytestream.h"

namespace pivek {

// The decimal separator of the user's regional settings, "." when none is
// set. Linux: LC_NUMERIC of the environment (LC_ALL, LC_NUMERIC, LANG).
// Windows: the decimal symbol of the thread's locale, as the window takes it.
// Node (WebAssembly): the same variables, their language's decimal symbol
// taken from Node's Intl.
std::string RegionalSeparator();

// Where RegionalSeparator looks, in words for the help text.
const char* RegionalSettingsSource();

// The program's standard input, output and error, unbuffered, each read and
// write checked, with the system's reason for a failure.
//
// Input is read as bytes on every system: pivek-calc handles a CR before the
// line end itself and must read the same trips from the same file
// everywhere. Output and error end their lines as the system does: on
// Windows every '\n' is written as CR LF. A reader that has gone away is a
// failed write (EPIPE where SIGPIPE is ignored on Linux, a closed pipe on
// Windows); on Linux SIGPIPE, unless ignored, ends the program as usual.
ByteSource& StandardInput();
ByteSink& StandardOutput();
ByteSink& StandardError();

} // namespace pivek
