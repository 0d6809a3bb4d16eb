// The small component layer that pivek's main window is built with, the same
// for every window system: the application object with its standard error box
// and the regional decimal separator, a form whose controls stand at fixed
// places scaled to the screen, whose scroll bars reach as far as its controls
// and whose activation event fires only when the program's focused form
// changes, labels that size themselves to their text and paint an opaque
// background, edit boxes with a change event for the user's edits and a
// tab order that goes round, and a timer. What a window system has to supply
// is in windowsystem.h.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pivekform.h"
#include "toolkitrules.h"
#include "windowsystem.h"

namespace pivek {

// Anything that raises an event.
class TObject {
  public:
    virtual ~TObject() = default;
};

// An event handler: takes the object that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// The application object; the program has exactly one, created first. It
// opens the window system and takes the decimal separator of displayed
// numbers from the user's regional settings, at start-up and again whenever
// the system announces new settings.
class TApplication : public TObject {
  public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    WindowSystem& System() { return *system_; }
    ActivationRule& Activation() { return activation_; }

    // The application's title, from the program file's name (see
    // TitleFromFileName in toolkitrules.h).
    static std::string Title();
    static std::string TitleFromFileName(std::string_view programFile);

    // Runs an event handler; an exception that escapes it ends the handler
    // and is shown in the standard error box.
    static void Dispatch(const TNotifyEvent& handler, TObject* sender) noexcept;

    // The standard error box: the application's title, the message with a
    // full stop added (unless it ends in one), an error icon and an OK button.
    static void HandleException(const std::exception& error);
    static void ShowException(std::string_view message);

    // Takes the decimal separator from the regional settings ("." when none).
    static void ReadRegionalSettings();
    // Called by the window system when the regional settings have changed.
    void SettingsChanged();

    // The program's windows get the icon MAINICON.
    void UseProgramIcon();
    // Handles events until the main window is closed; returns the exit code.
    int Run();

  private:
    std::unique_ptr<WindowSystem> system_;
    ActivationRule activation_;
};

// The program's application object while it exists.
extern TApplication* Application;

class TForm;

// A control on a form, owned by the form.
class TControl : public TObject {
  public:
    TForm& Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string_view name);
    const Rect& Bounds() const { return bounds_; }

  protected:
    explicit TControl(TForm& owner) : owner_(owner) {}
    virtual ControlPeer& BasePeer() const = 0;

    Rect bounds_{0, 0, 0, 0};

  private:
    TForm& owner_;
    std::string name_;
};

// A text label. It sizes itself to its text (an empty text as one blank),
// keeping its left or its right edge, and fills its rectangle with its
// background colour: the form's until SetColour gives it one of its own, on
// which its text is black or white, whichever reads better (TextColourOn).
// Its hint shows when the mouse rests on it, if its hints are switched on.
//
// Assistive technology reads its text as its name, and as its description
// the colour in words (when given) followed by the hint (when shown).
class TLabel : public TControl {
  public:
    TLabel(TForm& owner, TextAlignment alignment);

    // Places the label; its size then follows its text, and its left edge
    // (left-aligned) or right edge (right-aligned) stays where placed here.
    void SetBounds(const Rect& bounds);
    // A font of the form's family at a character height in screen pixels.
    void SetFont(const FontStyle& font);
    const FontStyle& Font() const { return font_; }

    void SetText(std::string_view text);
    const std::string& Text() const { return text_; }

    // `words`: the colour in words, where the colour itself tells something.
    void SetColour(Rgb colour, std::string_view words = {});
    // The colour set by SetColour, none while the form's shows through.
    std::optional<Rgb> Colour() const { return colour_; }
    // The colour in words given with it; empty when none was.
    const std::string& ColourWords() const { return colourWords_; }
    // The colour of the text on it, none while the form's shows through.
    std::optional<Rgb> TextColour() const;

    // Stores the hint text; it is shown only while hints are switched on.
    void SetHint(std::string_view hint);
    const std::string& Hint() const { return hint_; }
    void SetShowHint(bool show);
    bool ShowHint() const { return showHint_; }

    // What assistive technology reads after the label's text.
    const std::string& Description() const { return description_; }

    LabelPeer& Peer() const { return *peer_; }

  protected:
    ControlPeer& BasePeer() const override { return *peer_; }

  private:
    void Fit();
    void UpdateHint();
    void UpdateDescription();

    std::unique_ptr<LabelPeer> peer_;
    TextAlignment alignment_;
    Rect placed_{0, 0, 0, 0};
    FontStyle font_;
    std::string text_;
    std::optional<Rgb> colour_;
    std::string colourWords_;
    std::string hint_;
    bool showHint_ = false;
    std::string description_;
};

// A single-line edit box that accepts any text of any length. OnChange fires
// once after each change of its text by the user; setting the text from the
// program fires nothing.
class TEdit : public TControl {
  public:
    explicit TEdit(TForm& owner);

    void SetBounds(const Rect& bounds);
    // A font of the form's family; the window font until set.
    void SetFont(const FontStyle& font);
    void SetText(std::string_view text);
    std::string Text() const;
    // Gives the box the keyboard focus, its whole text selected.
    void SetFocus();

    // What assistive technology calls the box, and what it reads after that.
    void SetAccessibleName(std::string_view name);
    const std::string& AccessibleName() const { return accessibleName_; }
    void SetDescription(std::string_view description);
    const std::string& Description() const { return description_; }

    TNotifyEvent OnChange;
    // Called by the window system after each change of the text by the user.
    void UserChanged();
    // Called by the window system when Tab (Shift+Tab: `backwards`) is pressed
    // in the box: the focus goes to the next (previous) box of the form's tab
    // order, from the last to the first and back, with its whole text
    // selected. False, and the focus stays, when the box is not in the order.
    // Where the window is one part of a larger page (`roundTheEnds` false),
    // Tab in the last box and Shift+Tab in the first are not taken (false):
    // the focus leaves the window for the rest of the page, which a keyboard
    // could not reach otherwise.
    bool TabPressed(bool backwards, bool roundTheEnds = true);

    EditPeer& Peer() const { return *peer_; }

  protected:
    ControlPeer& BasePeer() const override { return *peer_; }

  private:
    std::unique_ptr<EditPeer> peer_;
    std::string accessibleName_;
    std::string description_;
};

// A top-level window that owns its controls; they sit at fixed places on its
// client area, given in pixels of the layout and scaled to the screen.
// Resizing moves no control; a client area smaller than the controls shows
// scroll bars, which reach as far as the controls do now (ControlsArea): the
// area grows and shrinks with them.
//
// OnActivate fires when the form becomes the program's focused form (see
// ActivationRule); the first time, the first control of the tab order gets
// the focus before it fires.
class TForm : public TObject {
  public:
    TForm();
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    FormPeer& Peer() const { return *peer_; }

    void SetName(std::string_view name);
    const std::string& Name() const { return name_; }
    void SetTitle(std::string_view title);
    const std::string& Title() const { return title_; }
    void SetOuterBounds(const WindowBounds& bounds);

    // Sets the window font, which every control uses unless given its own:
    // the design's character height scaled by the screen's density. Call it
    // before creating controls; it decides the scaling of the layout.
    void SetWindowFont(const FontStyle& designFont);
    const FontStyle& WindowFont() const { return windowFont_; }
    // A design-time position or size, or a font of the design, on this screen.
    int Scale(int designPixels) const { return scale_.Scale(designPixels); }
    FontStyle ScaledFont(const FontStyle& designFont) const { return scale_.Scale(designFont); }

    // New controls, owned by the form until it is destroyed.
    TLabel* NewLabel(TextAlignment alignment);
    TEdit* NewEdit();

    // The keyboard focus visits these boxes in this order, wrapping around.
    // The first of them receives the focus when the form is first activated.
    void SetTabOrder(const std::vector<TEdit*>& order);
    // The box that Tab (Shift+Tab: `backwards`) goes to from `from`; null
    // when `from` is not in the tab order.
    TEdit* NextInTabOrder(const TEdit* from, bool backwards) const;
    // Whether that move goes round from the last box to the first (or back).
    bool TabGoesRound(const TEdit* from, bool backwards) const;

    // The area that the scroll bars reach now.
    const AreaSize& ScrollArea() const { return scrollArea_; }
    // Called by a control whose bounds have changed.
    void ControlMoved();

    // Shows the window and asks for the keyboard focus.
    void Show();
    // Has assistive technology read `text` out politely, the focus staying
    // where it is (FormPeer::Announce).
    void Announce(std::string_view text);

    TNotifyEvent OnActivate;
    // Called by the window system when the form receives the keyboard focus.
    void ReceivedFocus();

    // OnDensityChange fires when the window has moved to a screen of another
    // density, after the window font and the layout's scale have been worked
    // out anew for it as at start; its handler places the controls again.
    TNotifyEvent OnDensityChange;
    // Called by the window system when the screen's density changed; the
    // window already has the size that the system gives it there.
    void DensityChanged();

  private:
    std::unique_ptr<FormPeer> peer_;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::string name_;
    std::string title_;
    FontStyle designFont_ = kWindowFont;
    FontStyle windowFont_ = kWindowFont;
    LayoutScale scale_;
    std::vector<TEdit*> tabOrder_;
    AreaSize scrollArea_{0, 0};
};

// A timer of one shot: Start counts its interval from now, anew if it is
// already counting, and OnTimer fires once when the interval has passed
// without another Start or a Stop.
class TTimer : public TObject {
  public:
    TTimer();
    ~TTimer() override;
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    void SetInterval(int milliseconds) { interval_ = milliseconds; }
    int Interval() const { return interval_; }
    void Start();
    void Stop();
    bool Counting() const { return counting_; }

    TNotifyEvent OnTimer;
    // Called by the window system when the interval has passed.
    void Elapsed();

  private:
    std::unique_ptr<TimerPeer> peer_;
    int interval_ = 1000;
    bool counting_ = false;
};

} // namespace pivek
