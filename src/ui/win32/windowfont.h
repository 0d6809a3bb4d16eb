// The window's fonts: the family that pivek's window is drawn in, and a
// device context with one of them selected, for measuring text.
#pragma once

#include <windows.h>

#include <string>

#include "pivekform.h"

namespace pivek::win32window {

// The window's family at a character height in pixels (the cell above it is
// the font's internal leading), regular or bold: "MS Sans Serif" where it has
// that height, else the first scalable face of kFallbackFaces that the
// system has. A bitmap face has only a few heights, and the system gives the
// nearest of them when asked for another.
HFONT CreateWindowFont(const FontStyle& font);
inline constexpr const wchar_t* kWindowFace = L"MS Sans Serif";
inline constexpr const wchar_t* kFallbackFaces[] = {L"Microsoft Sans Serif", L"Tahoma"};

// A device context like the screen's with a font selected, for measuring
// text: text measures the same there as in a window's. It is the program's
// own, so that measuring asks nothing of any window (a window's context is
// fetched and given back through the window system, a round trip each).
class FontContext {
  public:
    explicit FontContext(HFONT font)
        : dc_(CreateCompatibleDC(nullptr)), old_(SelectObject(dc_, font))
    {
    }
    ~FontContext()
    {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
    }
    FontContext(const FontContext&) = delete;
    FontContext& operator=(const FontContext&) = delete;

    HDC Dc() const { return dc_; }
    int LineHeight() const
    {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc_, &metrics);
        return int(metrics.tmHeight);
    }

  private:
    HDC dc_;
    HGDIOBJ old_;
};

} // namespace pivek::win32window
