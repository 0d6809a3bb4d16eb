// Text broken into lines for a reader: the usage text and the generated
// documents.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pivek {

// The words of `text` (separated by blanks) filled into lines of at most
// `width` characters, each line starting with `indent` (counted in the
// width) and ending with '\n'. A character is a UTF-8 code point; a word
// longer than a line stands on a line of its own.
std::string WrapText(std::string_view text, size_t width, std::string_view indent = {});

} // namespace pivek
