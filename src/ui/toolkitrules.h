// What every window system does the same way, as plain functions and one
// small state machine: the application's title, the error box's message, the
// activation rule, the scaling of the layout, the bounds of a label that fits
// its text, the text colour on a label's own background, the area that the
// scroll bars reach and the tab order's next box.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pivekform.h"
#include "windowsystem.h"

namespace pivek {

// The application's title: the program file's name without its folder, cut at
// its first full stop, every letter after the first turned to lower case by
// `lowerCase` ("pivek" for .../pivek, "Pivek" for PIVEK.EXE).
std::string TitleFromFileName(std::string_view programFile,
                              const std::function<std::string(std::string_view)>& lowerCase);

// The error box's message: the error's message with a full stop added unless
// it already ends in one.
std::string ErrorBoxMessage(std::string_view message);

// When a form's activation event fires. A form is activated when it becomes
// the program's focused form: the first time it receives the keyboard focus
// after being shown, and again only after another form of this program held
// the focus. Switching to another program and back, minimising, restoring
// and closing a message box give the focus back to the same form and so do
// not activate it.
class ActivationRule {
  public:
    // What the form's receiving the keyboard focus means.
    enum class Outcome {
        None,  // it already was the program's focused form
        First, // activated for the first time: the focus goes to its first control
        Again, // activated again after another form of this program held the focus
    };

    Outcome ReceivedFocus(const void* form);
    // The form is gone; it no longer counts as the focused one.
    void Forget(const void* form);

  private:
    const void* focused_ = nullptr;
    std::vector<const void*> activated_;
};

// Positions, sizes and fonts of the layout on this screen. The window font is
// scaled by the screen's density; where a line of it then is higher than at
// 96 dpi in the ratio r, every position and size and the summary font are
// scaled by r. On a 96 dpi screen nothing is scaled, whatever the font.
class LayoutScale {
  public:
    LayoutScale() = default;
    // The window font on a screen `densityRatio` times as dense as 96 dpi.
    static FontStyle ScreenFont(const FontStyle& designFont, double densityRatio);
    // `designHeight`: the height of a line of the window font on the screen
    // the layout was made for (kLayoutLineHeight); `screenHeight`: on this
    // screen, at its screen size.
    LayoutScale(double densityRatio, int designHeight, int screenHeight);

    int Scale(int designPixels) const;
    FontStyle Scale(const FontStyle& designFont) const;
    double Ratio() const { return ratio_; }

  private:
    double ratio_ = 1.0;
};

// A label's bounds for a text of `extent`: its left edge kept when
// left-aligned, its right edge when right-aligned. `placed` is where it stands.
Rect FitLabelBounds(const Rect& placed, TextAlignment alignment, TextExtent extent);

// What a label measures for its text: an empty text as one blank.
std::string_view MeasuredText(std::string_view text);

// The relative luminance of a colour and the contrast ratio of two colours,
// as the web's accessibility guidelines (WCAG 2) define them: from 1 (the
// same colour) to 21 (black on white).
double RelativeLuminance(Rgb colour);
double ContrastRatio(Rgb a, Rgb b);

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// The text colour on a label's own background, whatever the system's colours
// or theme: black or white, whichever contrasts more with it (black on a
// tie). White on clGreen (5.1:1), black on clYellow (19.6:1) and clRed (5.3:1).
Rgb TextColourOn(Rgb background);

// The size of the area that controls of these bounds take on a form's client
// area, from its top left corner: what its scroll bars reach. It follows the
// controls both ways, growing and shrinking with them.
AreaSize ControlsArea(const std::vector<Rect>& bounds);

// The place in a tab order of `count` stops that Tab (forwards) or Shift+Tab
// (backwards) goes to from `at`: the next or the previous one, from the last
// round to the first and from the first to the last.
size_t NextTabStop(size_t at, size_t count, bool backwards);
// Whether that move goes round: Tab from the last stop, Shift+Tab from the
// first.
bool TabGoesRound(size_t at, size_t count, bool backwards);

} // namespace pivek
