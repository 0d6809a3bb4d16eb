/*
 * Greedy line filling: words gather in one pending line, which is flushed with indent and newline
 * before a word that would overrun it, and once more at the end.
 */
#include "wraptext.h"

#include <algorithm>

namespace pivek {

namespace {

size_t CodePoints(std::string_view text)
{
    size_t count = 0;
    // Continuation bytes (10xxxxxx) are skipped, so a two-byte "ü" counts as 1.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

} // namespace

std::string WrapText(std::string_view text, size_t width, std::string_view indent)
{
    std::string out;
    std::string line;
    size_t lineLength = 0;
    const auto endLine = [&] {
        if (line.empty()) return;
        out.append(indent).append(line).push_back('\n');
        line.clear();
        lineLength = 0;
    };
    // The sizes are unsigned: without the test, an indent wider than width would give a huge room.
    // With room 0 each word stands on its own line.
    const size_t room = width > CodePoints(indent) ? width - CodePoints(indent) : 0;
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        const size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        const size_t length = CodePoints(word);
        if (!line.empty() && lineLength + 1 + length > room) endLine();
        if (!line.empty()) {
            line.push_back(' ');
            ++lineLength;
        }
        line.append(word);
        lineLength += length;
        at = end;
    }
    endLine();
    return out;
}

} // namespace pivek
