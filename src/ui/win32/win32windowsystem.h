// The Win32 backend of pivek's component layer: the peers of forms, labels
// and edit boxes, and the application's services, on the plain Windows API
// with its wide-character functions. Only the window system's part of each
// behaviour is here; the rules themselves are in toolkit.h and
// toolkitrules.h.
//
// A form is a top-level window of the class "PivekForm" with a sizeable
// frame, system menu, minimise and maximise buttons and the button-face
// colour behind its controls. Its controls are child windows whose control
// IDs count from 1 in the order they were created: labels of the class
// "PivekLabel", which paint themselves, and the system's EDIT controls. A
// label's window text is the text it shows.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "accessible.h"
#include "toolkit.h"
#include "windowsystem.h"

namespace pivek::win32window {

inline constexpr wchar_t kFormClass[] = L"PivekForm";
inline constexpr wchar_t kLabelClass[] = L"PivekLabel";

// The window's family at a character height in pixels (the cell above it is
// the font's internal leading), regular or bold: "MS Sans Serif" where it has
// that height, else the first scalable face of kFallbackFaces that the
// system has. A bitmap face has only a few heights, and the system gives the
// nearest of them when asked for another.
HFONT CreateWindowFont(const FontStyle& font);
inline constexpr const wchar_t* kWindowFace = L"MS Sans Serif";
inline constexpr const wchar_t* kFallbackFaces[] = {L"Microsoft Sans Serif", L"Tahoma"};

class System;
class Form;

class Label : public LabelPeer {
  public:
    Label(Form& form, int id);
    ~Label() override;
    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;

    void SetName(std::string_view) override {}
    void SetBounds(const Rect& bounds) override;
    void SetFont(const FontStyle& font) override;
    void SetText(std::string_view text) override;
    void SetColour(Rgb colour) override;
    void SetHint(std::string_view hint) override;
    TextExtent MeasureText(std::string_view text) override;
    void SetDescription(std::string_view description) override;

    HWND Handle() const { return hwnd_; }
    // Registers the window class of labels.
    static void Register(HINSTANCE instance);

  private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();

    Form& form_;
    HWND hwnd_;
    HFONT font_ = nullptr;
    std::wstring text_;
    std::optional<COLORREF> colour_;
    std::wstring hint_;
    bool hasTool_ = false;
    // Static text, named by its text.
    std::shared_ptr<AccessibleTexts> accessible_;
};

class Edit : public EditPeer {
  public:
    Edit(Form& form, TEdit& owner, int id);
    ~Edit() override;
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;

    void SetName(std::string_view) override {}
    void SetBounds(const Rect& bounds) override;
    void SetFont(const FontStyle& font) override;
    void SetText(std::string_view text) override;
    std::string Text() override;
    void Focus() override;
    void SetAccessibleName(std::string_view name) override;
    void SetDescription(std::string_view description) override;

    HWND Handle() const { return hwnd_; }
    // The control reported a change of its text (EN_CHANGE); the user
    // changed it only if it differs from the last text known.
    void Changed();

  private:
    static LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);

    Form& form_;
    TEdit& owner_;
    HWND hwnd_;
    // The text after the last change, the user's or the program's.
    std::wstring text_;
    std::shared_ptr<AccessibleTexts> accessible_;
};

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
    void SetTabOrder(const std::vector<EditPeer*>& order) override;
    void Show() override;

    HWND Handle() const { return hwnd_; }
    System& Owner() const { return system_; }
    // Registers the window class of forms.
    static void Register(HINSTANCE instance);

    // For the controls: a font of the form's family, kept as long as the form.
    HFONT Font(const FontStyle& font);
    // Puts a control at a place of the client area; the scroll position
    // shifts what shows of it, never its place.
    void Place(HWND control, const Rect& bounds);
    // The control is gone: it no longer counts for the scroll bars.
    void Forget(HWND control);
    // The pop-up that shows the labels' hints.
    HWND Tooltip();
    // An edit box received the keyboard focus; it gets it back whenever the
    // form is activated again.
    void Focused(HWND edit) { focused_ = edit; }
    // Tab (forwards) or Shift+Tab (backwards) in an edit box.
    void MoveFocus(HWND from, bool backwards);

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
    SIZE Extent() const;
    int Dpi() const;

    System& system_;
    TForm& owner_;
    HWND hwnd_;
    HWND tooltip_ = nullptr;
    std::vector<std::pair<FontStyle, HFONT>> fonts_;
    std::vector<std::pair<HWND, Rect>> placed_;
    SIZE extent_{0, 0};
    std::vector<HWND> tabOrder_;
    HWND focused_ = nullptr;
    int nextId_ = 1;
    // The density that the system last announced for the window's screen;
    // 0 until it announces one.
    int announcedDpi_ = 0;
    // A dialog-like frame, named by its title.
    std::shared_ptr<AccessibleTexts> accessible_;
    POINT scroll_{0, 0};
    bool updatingScrollBars_ = false;
};

class System : public WindowSystem {
  public:
    explicit System(TApplication& owner);
    ~System() override;
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    std::unique_ptr<FormPeer> CreateForm(TForm& form) override;
    std::string ProgramFile() override;
    std::string LowerCase(std::string_view text) override;
    std::string DecimalSeparator() override;
    void ShowErrorBox(std::string_view title, std::string_view message) override;
    void UseProgramIcon() override;
    int Run() override;

    TApplication& Application() const { return owner_; }
    HINSTANCE Instance() const { return instance_; }
    // Gives a form's window the program icon, once it is in use.
    void SetIcons(HWND form) const;
    // The show command that the program was started with, for the first
    // form shown: SW_SHOWMAXIMIZED, SW_SHOWMINNOACTIVE or SW_SHOWNORMAL.
    int TakeStartRequest();
    // Forms alive; the message loop ends when the last one is destroyed.
    void FormOpened() { ++forms_; }
    void FormDestroyed();

  private:
    TApplication& owner_;
    HINSTANCE instance_;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    bool startRequestTaken_ = false;
    int forms_ = 0;
};

} // namespace pivek::win32window
