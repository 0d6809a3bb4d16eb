// The peer of a form: a top-level window of the class "PivekForm" with a
// sizeable frame, system menu, minimise and maximise buttons and the
// button-face colour behind its controls. It places its controls, scrolls
// them over the area its component gives it when the window is too small for
// it, keeps the fonts they use, gives the focus back to the edit box that had
// it, and follows the density of the screen it is on.
#pragma once

#include <windows.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "accessible.h"
#include "announcement.h"
#include "toolkit.h"
#include "windowsystem.h"

namespace pivek::win32window {

inline constexpr wchar_t kFormClass[] = L"PivekForm";

class System;

class Form : public FormPeer {
  public:
    Form(System& system, TForm& owner);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    void SetName(std::string_view) override {}
    void SetTitle(std::string_view title) override;
    void SetOuterBounds(const WindowBounds& bounds) override;
    double DensityRatio() override;
    int TextHeight(const FontStyle& font) override;
    void SetWindowFont(const FontStyle& font) override;
    std::unique_ptr<LabelPeer> CreateLabel(TLabel& label) override;
    std::unique_ptr<EditPeer> CreateEdit(TEdit& edit) override;
    void SetScrollArea(const AreaSize& area) override;
    void Show() override;
    void Announce(std::string_view text) override;

    HWND Handle() const { return hwnd_; }
    System& Owner() const { return system_; }
    // Registers the window class of forms.
    static void Register(HINSTANCE instance);

    // For the controls: a font of the form's family, kept as long as the form.
    HFONT Font(const FontStyle& font);
    // Puts a control at a place of the client area; the scroll position
    // shifts what shows of it, never its place.
    void Place(HWND control, const Rect& bounds);
    // The control is gone.
    void Forget(HWND control);
    // The pop-up that shows the labels' hints, made when the mouse first
    // comes to a label with a hint: until then nothing needs it. Making it
    // gives it every label's hint.
    HWND Tooltip();
    // The pop-up if it has been made, else null.
    HWND ExistingTooltip() const { return tooltip_; }
    // Show was called: until then nothing of the form is on the screen, and
    // what the controls change needs no repainting of its own.
    bool Shown() const { return shown_; }
    // An edit box received the keyboard focus; it gets it back whenever the
    // form is activated again.
    void Focused(HWND edit) { focused_ = edit; }

  private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Activated(bool minimised);
    void RestoreFocus();
    // The scroll bars for the area the controls take, and the scroll
    // position within it.
    void UpdateScrollBars();
    void Scroll(int bar, WORD request);
    void ScrollTo(POINT position);
    int Dpi() const;

    System& system_;
    TForm& owner_;
    HWND hwnd_;
    HWND tooltip_ = nullptr;
    std::vector<std::pair<FontStyle, HFONT>> fonts_;
    std::vector<std::pair<HWND, Rect>> placed_;
    AreaSize area_{0, 0};
    HWND focused_ = nullptr;
    int nextId_ = 1;
    // The density that the system last announced for the window's screen;
    // 0 until it announces one.
    int announcedDpi_ = 0;
    // A dialog-like frame, named by its title.
    std::shared_ptr<AccessibleTexts> accessible_;
    // Made on the first announcement.
    std::unique_ptr<Announcement> announcement_;
    POINT scroll_{0, 0};
    // Show was called: the scroll bars follow the controls from then on.
    bool shown_ = false;
    bool updatingScrollBars_ = false;
};

} // namespace pivek::win32window
