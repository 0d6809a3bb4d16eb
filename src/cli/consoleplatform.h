// What pivek-calc does differently on Linux, on Windows and under Node: the
// standard streams. (The regional decimal separator, shared with the window,
// is src/regional's.)
#pragma once

#include <string>

#include "bytestream.h"

namespace pivek {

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
