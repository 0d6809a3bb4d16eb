// The text given with --separator: one character that a reader of the results
// cannot take for part of a number or for a field or line boundary.
#pragma once

#include <string>
#include <string_view>

namespace pivek {

// Why `separator` cannot separate the decimals of the results, in words for
// a message; empty when it can. It must be exactly one character of valid
// UTF-8, and neither an ASCII digit, a sign, `e` or `E`, nor a blank, TAB or
// line end (a Unicode white-space character), nor U+FFFD, the stand-in for
// invalid bytes.
std::string SeparatorProblem(std::string_view separator);

} // namespace pivek
