// A label's text in the font selected in a device context: where each
// character stands, how wide a label must be to show all of it, and drawing
// it there. The characters stand where measuring them puts them, never where
// the system's own spacing would: the two can differ (Wine draws Tahoma at 14
// pixels with its bitmaps' wider spacing, six pixels over a caption), and a
// label sized by the one and drawn by the other cuts its last letters off.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

namespace pivek::win32window {

class LabelText {
  public:
    // `text` must outlive the object.
    LabelText(HDC dc, std::wstring_view text);

    // The width that holds the whole text: to the end of its last character,
    // or of that character's ink where it reaches further.
    int Width() const;
    // Draws the text from the top left corner of the context, the pieces
    // that reach into the columns from `left` to `right` (exclusive).
    void Draw(HDC dc, int left, int right) const;

    // The ink of characters, measured once per font and character, is
    // measured again: the system's settings (font smoothing) have changed.
    static void ForgetInk();

  private:
    HDC dc_;
    std::wstring_view text_;
    // Where each character ends, from the text's start.
    std::vector<int> ends_;
    std::vector<INT> advances_;
};

} // namespace pivek::win32window
