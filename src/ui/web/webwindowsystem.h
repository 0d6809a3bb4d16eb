// The web backend of pivek's component layer: the peers of the form, its
// labels and edit boxes as elements of the page, and the application's
// services from the browser. Only the browser's part of each behaviour is
// here; the rules themselves are in toolkit.h and toolkitrules.h, and the
// DOM operations in webdom.h.
//
// The form is the page's main landmark. On a viewport at least as wide as
// the window its controls stand at their places, in pixels of CSS; on a
// narrower one they form one column (narrowlayout.h). The page has no
// activation of its own: the form counts as receiving the keyboard focus as
// soon as it is shown, so that the first results show at once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit.h"
#include "windowsystem.h"

namespace pivek::webwindow {

// The font families of the page, first found first: the window's own where
// the system has it, else sans-serif fonts of similar proportions.
inline constexpr std::string_view kFontFamilies =
    "\"MS Sans Serif\", Arial, \"Liberation Sans\", Helvetica, \"DejaVu Sans\", sans-serif";
// The window's background and text: the system's button face and window text.
inline constexpr std::string_view kFormBackground = "ButtonFace";
inline constexpr std::string_view kFormText = "WindowText";
// The error dialog's only button.
inline constexpr std::string_view kOkButton = "OK";

class Form;

// What labels and edit boxes do alike: an element of the page.
template <class Peer> class Element : public Peer {
  public:
    explicit Element(int handle) : handle_(handle) {}
    int Handle() const { return handle_; }

    void SetName(std::string_view name) override;
    void SetBounds(const Rect& bounds) override;
    void SetFont(const FontStyle& font) override;
    void SetDescription(std::string_view description) override;

  protected:
    int handle_;
};

class Label : public Element<LabelPeer> {
  public:
    explicit Label(int form);

    void SetText(std::string_view text) override;
    void SetColour(Rgb background, Rgb text) override;
    void SetHint(std::string_view hint) override;
    TextExtent MeasureText(std::string_view text) override;
    void SetFont(const FontStyle& font) override;

  private:
    int lineHeight_ = 0;
};

class Edit : public Element<EditPeer> {
  public:
    Edit(int form, TEdit& owner);
    ~Edit() override;
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;

    void SetText(std::string_view text) override;
    std::string Text() override;
    void Focus() override;
    void SetAccessibleName(std::string_view name) override;

    // The user changed the box's text.
    void Changed() { owner_.UserChanged(); }
    // Tab or Shift+Tab in the box; false when the component left the focus,
    // as at the ends of the tab order: the page goes on after the window.
    bool TabPressed(bool backwards) { return owner_.TabPressed(backwards, false); }

  private:
    TEdit& owner_;
};

class Form : public FormPeer {
  public:
    explicit Form(TForm& owner);

    void SetName(std::string_view name) override;
    void SetTitle(std::string_view title) override;
    void SetOuterBounds(const WindowBounds& bounds) override;
    double DensityRatio() override { return 1.0; }
    int TextHeight(const FontStyle& font) override;
    void SetWindowFont(const FontStyle& font) override;
    std::unique_ptr<LabelPeer> CreateLabel(TLabel& label) override;
    std::unique_ptr<EditPeer> CreateEdit(TEdit& edit) override;
    void SetScrollArea(const AreaSize& area) override;
    void Show() override;
    // Through the page's polite live region.
    void Announce(std::string_view text) override;

  private:
    TForm& owner_;
    int handle_;
};

// A timer of the browser's (setTimeout).
class Timer : public TimerPeer {
  public:
    explicit Timer(TTimer& owner) : owner_(owner) {}
    ~Timer() override { Stop(); }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void Start(int milliseconds) override;
    void Stop() override;

  private:
    static void Elapsed(void* timer);

    TTimer& owner_;
    // The browser's timeout while counting; 0 otherwise.
    long id_ = 0;
};

class System : public WindowSystem {
  public:
    explicit System(TApplication& owner);

    std::unique_ptr<FormPeer> CreateForm(TForm& form) override;
    std::unique_ptr<TimerPeer> CreateTimer(TTimer& timer) override;
    std::string ProgramFile() override;
    std::string LowerCase(std::string_view text) override;
    void ShowErrorBox(std::string_view title, std::string_view message) override;
    void UseProgramIcon() override {} // the page's manifest names the icons
    // Returns at once: the browser runs the page's events (webmain.cpp).
    int Run() override;

    // The browser's languages changed.
    void LanguagesChanged() { owner_.SettingsChanged(); }

  private:
    TApplication& owner_;
};

} // namespace pivek::webwindow
