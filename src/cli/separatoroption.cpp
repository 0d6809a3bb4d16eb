/*
 * Judges a proposed separator by a chain of checks, the first to fail supplying the message. The
 * text is decoded first, because the later checks compare a code point, not bytes. The code then
 * passes the fixed lists for number characters and white space, and last the character class
 * table; an empty result means it passed them all.
 */
#include "separatoroption.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "characterclasses.h"
#include "utilstr.h"

namespace pivek {

namespace {

struct Decoded {
    char32_t code;
    size_t length;
};

// The first character of `text` if it begins with valid UTF-8: the shortest
// form, no surrogate halves, nothing beyond U+10FFFF.
std::optional<Decoded> DecodeUtf8(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<uint8_t>(text[0]);
    const size_t length = Utf8SequenceLength(lead);
    if (length == 0) return std::nullopt;
    if (length == 1) return Decoded{lead, 1};
    // the lead byte's own bits of the code, and the least code of this length
    char32_t code = lead & (0x7F >> length);
    // Indexed by length; the first two entries only fill the places of lengths that have already
    // returned. The bytes E0 80 80 decode to 0, below 0x800 for three bytes, and are refused as an
    // overlong form.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const char32_t smallest = kSmallest[length];
    // Must come before the loop, which reads up to text[length - 1].
    if (text.size() < length) return std::nullopt;
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<uint8_t>(text[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each following byte adds six bits: D9 A5 starts as 0x19 and becomes 0x19 << 6 | 0x25 =
        // 0x665.
        code = (code << 6) | (next & 0x3F);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return Decoded{code, length};
}

// Unicode's White_Space characters: the blanks, TAB and the line ends.
bool IsWhiteSpace(char32_t c)
{
    constexpr char32_t kOthers[] = {0x20,   0x85,   0xA0,   0x1680, 0x2028,
                                    0x2029, 0x202F, 0x205F, 0x3000};
    return (c >= 0x09 && c <= 0x0D) || (c >= 0x2000 && c <= 0x200A) ||
           std::find(std::begin(kOthers), std::end(kOthers), c) != std::end(kOthers);
}

bool IsPartOfNumber(char32_t c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E';
}

// "U+0665"
std::string CodeName(char32_t c)
{
    char text[16];
    // Pads to four digits at least; the longest code, "U+10FFFF", fits with room to spare.
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

} // namespace

std::string SeparatorProblem(std::string_view separator)
{
    if (separator.empty()) return "the separator is empty; give one character";
    const std::optional<Decoded> first = DecodeUtf8(separator);
    if (!first) return "the separator is not valid UTF-8";
    // Only the first character was decoded, so any bytes after it, valid or not, get this message.
    if (first->length != separator.size()) return "give one character as the separator, not more";
    const char32_t c = first->code;
    // Signs and letters have no case of their own in the switch below, so they must be stopped
    // here.
    if (IsPartOfNumber(c)) return "a digit, a sign, 'e' or 'E' would be read as part of a number";
    if (IsWhiteSpace(c)) return "a blank, TAB or line end cannot be the separator";
    const std::string code = CodeName(c);
    switch (ClassOf(c)) {
    case CharacterClass::kOther:
        return {};
    case CharacterClass::kNumber:
        return code +
               " is a digit or number of another script: it would be read as part of the number";
    case CharacterClass::kMark:
        return code + " is a combining mark: it would join the digit before it";
    case CharacterClass::kControl:
        return code + " is a control character, which does not show as a character";
    case CharacterClass::kFormat:
        return code + " is an invisible format character";
    case CharacterClass::kPrivateUse:
        return code + " is a private-use character, which has no agreed look";
    case CharacterClass::kUnassigned:
        return code + " is not a character of Unicode " + kUnicodeVersion;
    case CharacterClass::kBlank:
        return "a blank, TAB or line end cannot be the separator";
    }
    return {};
}

} // namespace pivek
