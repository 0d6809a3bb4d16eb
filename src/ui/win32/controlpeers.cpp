#include "controlpeers.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <utility>

#include "formwindow.h"
#include "labeltext.h"
#include "systemservices.h"
#include "widetext.h"
#include "windowclass.h"
#include "windowfont.h"

namespace pivek::win32window {

namespace {

HMENU ControlId(int id)
{
    return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

} // namespace

// ---- Label ------------------------------------------------------------------

void Label::Register(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kLabelClass;
    RegisterOnce(windowClass);
}

Label::Label(Form& form, int id)
    : form_(form), accessible_(std::make_shared<AccessibleTexts>(
                       AccessibleTexts{{}, {}, ROLE_SYSTEM_STATICTEXT}))
{
    hwnd_ = CreateWindowExW(0, kLabelClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, form.Handle(),
                            ControlId(id), form.Owner().Instance(), this);
    if (hwnd_ == nullptr) Fail("CreateWindowExW(PivekLabel)");
}

Label::~Label()
{
    if (hwnd_ == nullptr) return;
    if (hasTool_) SetHint({});
    form_.Forget(hwnd_);
    DestroyWindow(hwnd_);
}

LRESULT CALLBACK Label::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* label = reinterpret_cast<Label*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (label != nullptr) {
        switch (message) {
        case WM_PAINT:
            label->Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1; // the whole rectangle is painted by WM_PAINT
        case WM_MOUSEMOVE:
            // The mouse comes to a label with a hint before the form has its
            // hints' pop-up: it is made now, and hears of this move as of
            // every later one, which it watches itself.
            if (!label->hint_.empty() && label->form_.ExistingTooltip() == nullptr) {
                MSG move{hwnd, message, wParam, lParam, DWORD(GetMessageTime()), {}};
                GetCursorPos(&move.pt);
                SendMessageW(label->form_.Tooltip(), TTM_RELAYEVENT, 0,
                             reinterpret_cast<LPARAM>(&move));
            }
            break;
        case WM_GETOBJECT:
            if (const auto answer = AnswerGetObject(hwnd, wParam, lParam, label->accessible_)) {
                return *answer;
            }
            break;
        case WM_NCDESTROY:
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            label->form_.Forget(hwnd);
            label->hwnd_ = nullptr;
            break;
        default:
            break;
        }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

Label* Label::Of(HWND window)
{
    wchar_t name[32] = {};
    if (GetClassNameW(window, name, 32) == 0 || std::wstring_view(name) != kLabelClass) {
        return nullptr;
    }
    return reinterpret_cast<Label*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Label::Paint()
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(hwnd_, &paint);
    RECT client;
    GetClientRect(hwnd_, &client);
    // Opaque: the label's own colour, else the form's button face.
    SetDCBrushColor(dc, colour_ ? *colour_ : GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    const HGDIOBJ old = SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour_ ? textColour_ : GetSysColor(COLOR_WINDOWTEXT));
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    // Each character where measuring put it; of a line of thousands of
    // characters only what the update region shows.
    LabelText(dc, text_).Draw(dc, paint.rcPaint.left, paint.rcPaint.right);
    SelectObject(dc, old);
    EndPaint(hwnd_, &paint);
}

void Label::SetBounds(const Rect& bounds)
{
    form_.Place(hwnd_, bounds);
}

void Label::SetFont(const FontStyle& font)
{
    font_ = form_.Font(font);
    if (form_.Shown()) InvalidateRect(hwnd_, nullptr, FALSE);
}

void Label::SetText(std::string_view text)
{
    text_ = Widen(text);
    // The window text too, so that tools find it; screen readers read it as
    // the label's name and hear of each change.
    SetWindowTextW(hwnd_, text_.c_str());
    accessible_->name = text_;
    if (form_.Shown()) {
        InvalidateRect(hwnd_, nullptr, FALSE);
        AnnounceNameChange(hwnd_);
    }
}

void Label::SetDescription(std::string_view description)
{
    accessible_->description = Widen(description);
    if (form_.Shown()) AnnounceDescriptionChange(hwnd_);
}

void Label::SetColour(Rgb background, Rgb text)
{
    colour_ = RGB(background.red, background.green, background.blue);
    textColour_ = RGB(text.red, text.green, text.blue);
    if (form_.Shown()) InvalidateRect(hwnd_, nullptr, FALSE);
}

void Label::SetHint(std::string_view hint)
{
    hint_ = Widen(hint);
    UpdateTool();
}

void Label::UpdateTool()
{
    const HWND tooltip = form_.ExistingTooltip();
    if (tooltip == nullptr || (hint_.empty() && !hasTool_)) return;
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = form_.Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    tool.lpszText = hint_.data();
    if (hint_.empty()) {
        SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        hasTool_ = false;
        return;
    }
    SendMessageW(tooltip, hasTool_ ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0,
                 reinterpret_cast<LPARAM>(&tool));
    hasTool_ = true;
}

TextExtent Label::MeasureText(std::string_view text)
{
    // As Paint draws it, in the font it draws it in.
    const FontContext context(font_);
    const std::wstring wide = Widen(text);
    return {LabelText(context.Dc(), wide).Width(), context.LineHeight()};
}

// ---- Edit -------------------------------------------------------------------

Edit::Edit(Form& form, TEdit& owner, int id)
    : form_(form), owner_(owner), accessible_(std::make_shared<AccessibleTexts>())
{
    hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, 0, 0, 0,
                            0, form.Handle(), ControlId(id), form.Owner().Instance(), nullptr);
    if (hwnd_ == nullptr) Fail("CreateWindowExW(EDIT)");
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // No limit of its own: zero lifts the control's default of some 30 000
    // characters to the largest length it can hold.
    SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
    // Its messages pass through Procedure first. Put in its place directly:
    // the common controls' way of doing this looks the chain up in the
    // window's properties on every message, a round trip each under Wine.
    control_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Edit::Procedure)));
}

Edit::~Edit()
{
    if (hwnd_ == nullptr) return;
    form_.Forget(hwnd_);
    DestroyWindow(hwnd_);
}

LRESULT CALLBACK Edit::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* edit = reinterpret_cast<Edit*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    const WNDPROC control = edit->control_;
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0 &&
            edit->owner_.TabPressed(GetKeyState(VK_SHIFT) < 0)) {
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\t') return 0; // Tab moves the focus and types nothing
        break;
    case WM_SETFOCUS:
        edit->form_.Focused(hwnd);
        break;
    case WM_GETOBJECT:
        if (const auto answer = AnswerGetObject(hwnd, wParam, lParam, edit->accessible_)) {
            return *answer;
        }
        break;
    case WM_NCDESTROY:
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(control));
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        edit->form_.Forget(hwnd);
        edit->hwnd_ = nullptr;
        break;
    default:
        break;
    }
    return CallWindowProcW(control, hwnd, message, wParam, lParam);
}

void Edit::SetBounds(const Rect& bounds)
{
    form_.Place(hwnd_, bounds);
}

void Edit::SetFont(const FontStyle& font)
{
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(form_.Font(font)), form_.Shown());
}

void Edit::SetText(std::string_view text)
{
    // The control reports this change too; with the text already known, it
    // does not count as the user's.
    text_ = Widen(text);
    SetWindowTextW(hwnd_, text_.c_str());
}

std::string Edit::Text()
{
    return Narrow(WindowText(hwnd_));
}

void Edit::Focus()
{
    form_.Focused(hwnd_);
    SetFocus(hwnd_);
    SendMessageW(hwnd_, EM_SETSEL, 0, -1);
}

void Edit::SetAccessibleName(std::string_view name)
{
    accessible_->name = Widen(name);
    if (form_.Shown()) AnnounceNameChange(hwnd_);
}

void Edit::SetDescription(std::string_view description)
{
    accessible_->description = Widen(description);
    if (form_.Shown()) AnnounceDescriptionChange(hwnd_);
}

void Edit::Changed()
{
    // The control also reports a change when a command such as selecting
    // everything leaves the text as it was: that is no edit.
    std::wstring text = WindowText(hwnd_);
    if (text == text_) return;
    text_ = std::move(text);
    owner_.UserChanged();
}

} // namespace pivek::win32window
