// The peers of pivek's labels and edit boxes: child windows of a form whose
// control IDs count from 1 in the order they were created. Labels are of the
// class "PivekLabel" and paint themselves; their window text is the text
// they show. Edit boxes are the system's EDIT controls.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "accessible.h"
#include "toolkit.h"
#include "windowsystem.h"

namespace pivek::win32window {

inline constexpr wchar_t kLabelClass[] = L"PivekLabel";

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
    void SetColour(Rgb background, Rgb text) override;
    void SetHint(std::string_view hint) override;
    TextExtent MeasureText(std::string_view text) override;
    void SetDescription(std::string_view description) override;

    HWND Handle() const { return hwnd_; }
    // Registers the window class of labels.
    static void Register(HINSTANCE instance);
    // The label of a window of the class, else null.
    static Label* Of(HWND window);
    // Makes the hint a tool of the form's hints' pop-up, updates it there or
    // takes it away, as the hint now is; nothing while there is no pop-up.
    void UpdateTool();

  private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();

    Form& form_;
    HWND hwnd_;
    HFONT font_ = nullptr;
    std::wstring text_;
    // The label's own background and text colours, once it has them.
    std::optional<COLORREF> colour_;
    COLORREF textColour_ = 0;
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
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    Form& form_;
    TEdit& owner_;
    HWND hwnd_;
    // The system's procedure of edit boxes, which Procedure passes on to.
    WNDPROC control_ = nullptr;
    // The text after the last change, the user's or the program's.
    std::wstring text_;
    std::shared_ptr<AccessibleTexts> accessible_;
};

} // namespace pivek::win32window
