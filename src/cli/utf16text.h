// Windows hands a program its command line in UTF-16; pivek-calc works in
// UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace pivek {

// `text` in UTF-8. A surrogate half without its partner, which Windows lets
// through, becomes the three bytes that UTF-8 would give its code (as in
// WTF-8): not valid UTF-8, so that a check of the text can refuse it.
std::string Utf8FromUtf16(std::u16string_view text);

} // namespace pivek
