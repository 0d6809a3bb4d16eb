// The text given with --separator: one character that a reader of the results
// cannot take for part of a number or for a field or line boundary.
#pragma once

#include <string>
#include <string_view>

namespace pivek {

// Why `separator` cannot separate the decimals of the results, in words for
// a message; empty when it can. It must be exactly one character of valid
// UTF-8 that prints as itself between digits: neither an ASCII digit, a
// sign, `e` or `E`, nor a digit or number of any script, a blank, TAB or line
// end (a Unicode white-space or separator character), a control or format
// character, a combining mark, a private-use character or a code point that
// is no character (CharacterClass).
std::string SeparatorProblem(std::string_view separator);

} // namespace pivek
