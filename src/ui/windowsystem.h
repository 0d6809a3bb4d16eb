// The seam between pivek's components (toolkit.h) and a window system. A
// window system supplies the application's services and one peer per form
// and per control; the peers show what the components tell them and report
// the user's actions and the system's news back to their components:
//   - an edit box's change by the user:        TEdit::UserChanged()
//   - Tab or Shift+Tab in an edit box:          TEdit::TabPressed()
//   - a form receiving the keyboard focus:     TForm::ReceivedFocus()
//   - a form moved to a screen of another
//     density:                                 TForm::DensityChanged()
//   - the system's regional settings changed:  TApplication::SettingsChanged()
//   - a timer's interval has passed:           TTimer::Elapsed()
// Every rule that does not depend on the window system (label sizes, the
// scaling of the layout, the activation rule, the tab order and its
// wrapping round, the text colour on a label's own background, the area that
// the scroll bars reach, the decimal separator, the error box's text, the
// application's title) is the components' business, not the peers': a peer
// applies what it is told.
//
// Texts are UTF-8 throughout; positions and sizes are pixels of the form's
// client area.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "pivekform.h"

namespace pivek {

class TApplication;
class TEdit;
class TForm;
class TLabel;
class TTimer;

struct Rect {
    int left, top, width, height;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// The width and height that a text takes in a font.
struct TextExtent {
    int width, height;
};

// The width and height of an area of a form's client area, from its top left
// corner.
struct AreaSize {
    int width, height;
    friend constexpr bool operator==(const AreaSize&, const AreaSize&) = default;
};

class ControlPeer {
  public:
    virtual ~ControlPeer() = default;
    // The control's name, for finding it.
    virtual void SetName(std::string_view name) = 0;
    virtual void SetBounds(const Rect& bounds) = 0;
    // A font of the form's family at a character height in screen pixels.
    virtual void SetFont(const FontStyle& font) = 0;

    // For assistive technology (screen readers): what it reads about the
    // control after its name. A label is named by its text, an edit box by
    // SetAccessibleName. A window system without assistive technology may
    // leave this alone.
    virtual void SetDescription(std::string_view /*description*/) {}
};

// A label: its text over an opaque background. Its text is also its name for
// assistive technology, which is told of every change.
class LabelPeer : public ControlPeer {
  public:
    virtual void SetText(std::string_view text) = 0;
    // The label's own background colour and the colour of its text on it;
    // until they are set, the form's background and text colours show.
    virtual void SetColour(Rgb background, Rgb text) = 0;
    // The hint shown when the mouse rests on the label; empty: none.
    virtual void SetHint(std::string_view hint) = 0;
    // The extent of a text in the label's current font.
    virtual TextExtent MeasureText(std::string_view text) = 0;
};

// A single-line edit box that accepts any text of any length. Entered by the
// keyboard (or by Focus) it selects its whole text; a mouse click places the
// caret. It reports each change by the user, none made by SetText, and each
// Tab and Shift+Tab, which move the focus only as its component says.
class EditPeer : public ControlPeer {
  public:
    virtual void SetText(std::string_view text) = 0;
    virtual std::string Text() = 0;
    // Gives the box the keyboard focus as if entered by the keyboard.
    virtual void Focus() = 0;

    // The name that assistive technology reads for the box (see
    // ControlPeer::SetDescription).
    virtual void SetAccessibleName(std::string_view /*name*/) {}
};

// A top-level window with scroll bars over the area that its component gives
// it, shown while its client area is smaller. It reports receiving the
// keyboard focus and moving to a screen of another density.
class FormPeer {
  public:
    virtual ~FormPeer() = default;
    virtual void SetName(std::string_view name) = 0;
    virtual void SetTitle(std::string_view title) = 0;
    // Position and size of the whole window, frame and title bar included,
    // in screen pixels, not scaled with the screen's density.
    virtual void SetOuterBounds(const WindowBounds& bounds) = 0;
    // The screen's density relative to 96 dots per inch.
    virtual double DensityRatio() = 0;
    // The height of a line of text in a font of the form's family.
    virtual int TextHeight(const FontStyle& font) = 0;
    // The font of the form and, unless given their own, of its controls.
    virtual void SetWindowFont(const FontStyle& font) = 0;
    virtual std::unique_ptr<LabelPeer> CreateLabel(TLabel& label) = 0;
    virtual std::unique_ptr<EditPeer> CreateEdit(TEdit& edit) = 0;
    // The area that the scroll bars reach: they show while the client area
    // is smaller, and scroll it no further.
    virtual void SetScrollArea(const AreaSize& area) = 0;
    // Shows the window as the program was asked to start and asks for the
    // keyboard focus.
    virtual void Show() = 0;
    // Has assistive technology read `text` out without moving the keyboard
    // focus, after what it is saying (politely): the way a screen reader
    // hears of something that happened in the window away from the focus.
    virtual void Announce(std::string_view text) = 0;
};

// A timer that reports once when its interval has passed.
class TimerPeer {
  public:
    virtual ~TimerPeer() = default;
    // Counts `milliseconds` from now; a count under way starts anew.
    virtual void Start(int milliseconds) = 0;
    // Ends the count under way, if any: nothing is reported.
    virtual void Stop() = 0;
};

class WindowSystem {
  public:
    virtual ~WindowSystem() = default;
    virtual std::unique_ptr<FormPeer> CreateForm(TForm& form) = 0;
    virtual std::unique_ptr<TimerPeer> CreateTimer(TTimer& timer) = 0;
    // The program file's path as the system knows it.
    virtual std::string ProgramFile() = 0;
    // The text with every letter in lower case.
    virtual std::string LowerCase(std::string_view text) = 0;
    // The decimal separator of the user's regional settings; empty when none.
    // The component layer answers with RegionalSeparator (src/regional), the
    // reading that pivek-calc uses too, and the backends leave it so; a
    // stand-in in the tests answers as it is told.
    virtual std::string DecimalSeparator();
    // The standard error box: modal, with an error icon and an OK button.
    virtual void ShowErrorBox(std::string_view title, std::string_view message) = 0;
    // Gives the program's windows the icon MAINICON.
    virtual void UseProgramIcon() = 0;
    // Handles events until the last window is closed; returns the exit code.
    virtual int Run() = 0;
};

// The window system that the program is linked with. Each backend defines it.
std::unique_ptr<WindowSystem> OpenWindowSystem(TApplication& application, int& argc, char** argv);

} // namespace pivek
