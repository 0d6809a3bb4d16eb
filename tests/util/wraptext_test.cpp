/*
 * Runs WrapText over a table of inputs and compares the whole returned text, line ends included.
 */
#include "wraptext.h"

#include <gtest/gtest.h>

#include <string>

namespace pivek {
namespace {

struct WrapCase {
    const char* what;
    const char* text;
    // Counted in characters, not bytes: "äää bb" just fills 6, though it takes 9 bytes in UTF-8.
    size_t width;
    const char* indent;
    // The last line ends in '\n' too; text without words gives "".
    const char* lines;
};

const WrapCase kWrapCases[] = {
    {"a word that just fits stays on the line", "aa bb cc", 5, "", "aa bb\ncc\n"},
    {"one character more breaks before the word", "aa bbb c", 5, "", "aa\nbbb c\n"},
    {"runs of blanks and blanks at the ends count as one break", "  aa   bb  ", 10, "", "aa bb\n"},
    {"the indent stands on every line and counts in the width", "aa bb cc", 7, "  ",
     "  aa bb\n  cc\n"},
    {"a word longer than a line stands alone", "a bbbbbbbb c", 4, "", "a\nbbbbbbbb\nc\n"},
    {"an umlaut is one character", "äää bb", 6, "", "äää bb\n"},
    {"the superscript two is one character", "m² m² m²", 5, "", "m² m²\nm²\n"},
    {"no words, no lines", "   ", 10, "  ", ""},
};

TEST(WrapTextTest, FillsLinesGreedily)
{
    for (const WrapCase& c : kWrapCases) {
        // EXPECT, not ASSERT, so one failing row doesn't hide the rest; what names it.
        EXPECT_EQ(WrapText(c.text, c.width, c.indent), c.lines) << c.what;
    }
}

} // namespace
} // namespace pivek
