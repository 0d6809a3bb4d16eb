/*
 * Creates and runs the program's windows directly on the Windows API. A System registers the
 * window classes, makes forms and runs the message loop; a Form makes the labels and edit boxes,
 * which go through it for fonts, positions, hints and focus. Windows hands each message to a
 * static procedure, which finds its object through a pointer tied to the window and passes user
 * actions on to the toolkit's owner objects. Objects and windows can end in either order, so
 * WM_NCDESTROY clears the handle and the destructors skip a cleared one. A System must outlive its
 * forms, which call back into it while being destroyed.
 */
#include "win32windowsystem.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "regionalseparator.h"
#include "widetext.h"

namespace pivek::win32window {

namespace {

// How far a click on a scroll bar's arrow scrolls, in pixels.
constexpr int kLineStep = 8;

// The most characters that a label draws in one run of text.
constexpr size_t kPaintPiece = 200;

// A function of a system DLL that older versions of Windows lack; null there.
template <class Function> Function SystemFunction(const wchar_t* dll, const char* name)
{
    // Only looks the DLL up among those already loaded, so no reference is taken and none has to
    // be released. The result stays valid as long as the DLL stays loaded.
    const HMODULE module = GetModuleHandleW(dll);
    if (module == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The density of the screen a window is on, in dots per inch. Per-monitor
// aware programs get each monitor's own; older systems have one for all.
UINT WindowDpi(HWND window)
{
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    // Static, so the lookup runs once per process, and a missing function is remembered as null
    // too.
    static const auto getDpiForWindow =
        SystemFunction<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
    if (getDpiForWindow != nullptr && window != nullptr) {
        const UINT dpi = getDpiForWindow(window);
        // Zero means that the window handle was not valid; the density of the whole screen then
        // serves instead.
        if (dpi != 0) return dpi;
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? UINT(dpi) : USER_DEFAULT_SCREEN_DPI;
}

// Gives a system measure, such as a scroll bar's width, for the given density. Where the system
// lacks the per-density function, dpi is ignored and the system-wide value is returned.
int SystemMetric(int index, UINT dpi)
{
    using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
    static const auto forDpi =
        SystemFunction<GetSystemMetricsForDpiFunction>(L"user32.dll", "GetSystemMetricsForDpi");
    return forDpi != nullptr ? forDpi(index, dpi) : GetSystemMetrics(index);
}

// A window's device context with a font selected, for measuring text.
class FontContext {
  public:
    // The members are initialised in the order of their declaration below: dc_ has to come before
    // old_, because selecting the font needs the context.
    FontContext(HWND window, HFONT font)
        : window_(window), dc_(GetDC(window)), old_(SelectObject(dc_, font))
    {
    }
    ~FontContext()
    {
        // The former object goes back in before the context is released, so that the measured font
        // is no longer selected anywhere and its owner can delete it.
        SelectObject(dc_, old_);
        ReleaseDC(window_, dc_);
    }
    // Not copyable: a second destructor would release the same context again.
    FontContext(const FontContext&) = delete;
    FontContext& operator=(const FontContext&) = delete;

    int LineHeight() const
    {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc_, &metrics);
        return int(metrics.tmHeight);
    }
    int Width(const std::wstring& text) const
    {
        SIZE size{};
        GetTextExtentPoint32W(dc_, text.c_str(), int(text.size()), &size);
        return int(size.cx);
    }

  private:
    HWND window_;
    HDC dc_;
    HGDIOBJ old_;
};

// For a child window, CreateWindowExW takes the control's id in its menu parameter. The detour
// through INT_PTR widens the number to the size of a pointer first.
HMENU ControlId(int id)
{
    return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
}

// Must directly follow the failed call: another API call in between could replace the error code
// that GetLastError returns.
[[noreturn]] void Fail(const char* what)
{
    throw std::system_error(int(GetLastError()), std::system_category(), what);
}

// Registers a window class once per process.
void RegisterOnce(const WNDCLASSEXW& windowClass)
{
    // A second System in the same process meets classes that are already there; that counts as
    // success, and only other errors throw.
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        Fail("RegisterClassExW");
    }
}

} // namespace

namespace {

// The height is negated because CreateFontW reads a negative value as the height of the characters
// and a positive one as that of the whole line cell. At least 1 is asked for, since 0 would mean a
// default height. The caller owns the font.
HFONT CreateFace(const FontStyle& font, const wchar_t* face)
{
    return CreateFontW(-std::max(font.pixelHeight, 1), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
                       FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
}

// What the system made of a font: the face it chose, its character height
// and whether it is scalable.
struct ObtainedFont {
    std::wstring face;
    int characterHeight;
    bool scalable;
};

// CreateFontW hardly ever fails: it accepts a face or height that is not installed, and the
// nearest match is chosen when the font is selected. So the font is selected into a screen context
// and the context is asked what it really got.
ObtainedFont Obtained(HFONT font)
{
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // The cell height less the internal leading is the character height, the measure that
    // CreateFace asked for. A cell of 16 with a leading of 3 gives 13, which matches a request for
    // 13 pixels.
    return {face, int(metrics.tmHeight - metrics.tmInternalLeading),
            (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0};
}

} // namespace

// Tries the window's own face first and keeps it only if it comes in exactly the wanted height.
// Otherwise the first fallback face that is really installed and scalable wins. Each rejected font
// is deleted, so exactly one handle is left, and it belongs to the caller.
HFONT CreateWindowFont(const FontStyle& font)
{
    const int height = std::max(font.pixelHeight, 1);
    const HFONT bitmap = CreateFace(font, kWindowFace);
    const ObtainedFont got = Obtained(bitmap);
    if (got.face == kWindowFace && got.characterHeight == height) return bitmap;
    for (const wchar_t* face : kFallbackFaces) {
        const HFONT scalable = CreateFace(font, face);
        const ObtainedFont fallback = Obtained(scalable);
        // The name is compared because the system may have silently put another face in the place
        // of a missing one.
        if (fallback.face == face && fallback.scalable) {
            DeleteObject(bitmap);
            return scalable;
        }
        DeleteObject(scalable);
    }
    // No scalable face: the nearest height of the window's face.
    return bitmap;
}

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

// The window gets `this` as its creation parameter, which Procedure stores at WM_NCCREATE. The
// accessible texts are made before the window, so they exist as soon as a message can ask for
// them.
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
    // The window is already gone if the form's window was destroyed first: it takes its children
    // with it, and WM_NCDESTROY cleared the handle.
    if (hwnd_ == nullptr) return;
    // The tooltip identifies its tool by this window's handle, so the tool is removed while the
    // handle still exists.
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
    // The pointer is null before WM_NCCREATE and after WM_NCDESTROY; messages outside that span
    // get the default handling alone.
    if (label != nullptr) {
        switch (message) {
        case WM_PAINT:
            label->Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1; // the whole rectangle is painted by WM_PAINT
        case WM_GETOBJECT:
            if (const auto answer = AnswerGetObject(hwnd, wParam, lParam, label->accessible_)) {
                return *answer;
            }
            break;
        case WM_NCDESTROY:
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            label->form_.Forget(hwnd);
            // Keeps the destructor from destroying the window a second time. The default procedure
            // below still gets the message through the local hwnd.
            label->hwnd_ = nullptr;
            break;
        default:
            break;
        }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Fills the update region's rectangle with the background, then draws the text from left to right
// in pieces of up to kPaintPiece characters. With no font set, it uses the system font.
void Label::Paint()
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(hwnd_, &paint);
    RECT client;
    GetClientRect(hwnd_, &client);
    // Opaque: the label's own colour, else the form's button face.
    SetDCBrushColor(dc, colour_ ? *colour_ : GetSysColor(COLOR_BTNFACE));
    // The stock brush takes the colour just set on the context. Stock objects belong to the
    // system, so nothing is created or deleted here.
    FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    const HGDIOBJ old = SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    // A line of thousands of characters (absurd inputs give them) is drawn in
    // pieces, and only the pieces that the update region shows: one run of
    // text that long loses its end on some systems.
    const std::wstring_view text = text_;
    int x = 0;
    // A text of 450 characters goes in pieces of 200, 200 and 50. Pieces left of the update
    // rectangle are measured but not drawn, since their widths give the place of the next ones;
    // the loop stops at the rectangle's right edge.
    for (size_t start = 0; start < text.size() && x < paint.rcPaint.right;) {
        size_t count = std::min(kPaintPiece, text.size() - start);
        // A character outside the basic plane stays in one piece.
        if (start + count < text.size() && IS_HIGH_SURROGATE(text[start + count - 1])) --count;
        SIZE size{};
        GetTextExtentPoint32W(dc, text.data() + start, int(count), &size);
        if (x + size.cx > paint.rcPaint.left) {
            ExtTextOutW(dc, x, 0, 0, nullptr, text.data() + start, UINT(count), nullptr);
        }
        x += int(size.cx);
        start += count;
    }
    SelectObject(dc, old);
    EndPaint(hwnd_, &paint);
}

void Label::SetBounds(const Rect& bounds)
{
    form_.Place(hwnd_, bounds);
}

void Label::SetFont(const FontStyle& font)
{
    // The handle belongs to the form, which keeps it until its own destructor; the label must not
    // delete it.
    font_ = form_.Font(font);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void Label::SetText(std::string_view text)
{
    text_ = Widen(text);
    // The window text too, so that tools find it; screen readers read it as
    // the label's name and hear of each change.
    SetWindowTextW(hwnd_, text_.c_str());
    // Stored before the announcement below, so that a screen reader that asks back at once gets
    // the new name.
    accessible_->name = text_;
    InvalidateRect(hwnd_, nullptr, FALSE);
    AnnounceNameChange(hwnd_);
}

void Label::SetDescription(std::string_view description)
{
    accessible_->description = Widen(description);
    AnnounceDescriptionChange(hwnd_);
}

void Label::SetColour(Rgb colour)
{
    colour_ = RGB(colour.red, colour.green, colour.blue);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

// Adds, changes or removes the label's tool in the form's shared tooltip. hasTool_ records whether
// the tool is there: an empty hint without a tool returns early, before a tooltip window would be
// created for nothing.
void Label::SetHint(std::string_view hint)
{
    hint_ = Widen(hint);
    if (hint_.empty() && !hasTool_) return;
    TOOLINFOW tool{};
    // The size of the structure without its last, reserved field, which older versions of the
    // common controls accept as well; they refuse a size larger than they know.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    // The first flag says that uId is a window handle, so the label's whole area is the tool. The
    // second lets the tooltip watch the label's mouse messages by itself, with nothing to relay.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = form_.Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    tool.lpszText = hint_.data();
    const HWND tooltip = form_.Tooltip();
    if (hint_.empty()) {
        SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        hasTool_ = false;
        return;
    }
    SendMessageW(tooltip, hasTool_ ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0,
                 reinterpret_cast<LPARAM>(&tool));
    hasTool_ = true;
}

// Measures with the label's current font, so the font has to be set before a layout relies on the
// result. The text passed in need not be the label's own.
TextExtent Label::MeasureText(std::string_view text)
{
    const FontContext context(hwnd_, font_);
    return {context.Width(Widen(text)), context.LineHeight()};
}

// ---- Edit -------------------------------------------------------------------

Edit::Edit(Form& form, TEdit& owner, int id)
    : form_(form), owner_(owner), accessible_(std::make_shared<AccessibleTexts>())
{
    hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, 0, 0, 0,
                            0, form.Handle(), ControlId(id), form.Owner().Instance(), nullptr);
    if (hwnd_ == nullptr) Fail("CreateWindowExW(EDIT)");
    // Form::OnMessage finds the Edit through this pointer when the control reports a change.
    // Reports that arrive before this line meet null and are dropped.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // No limit of its own: zero lifts the control's default of some 30 000
    // characters to the largest length it can hold.
    SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
    // Lets Subclass see the control's messages before the control does. The pointer comes back
    // there as the last argument.
    SetWindowSubclass(hwnd_, Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
}

Edit::~Edit()
{
    if (hwnd_ == nullptr) return;
    form_.Forget(hwnd_);
    DestroyWindow(hwnd_);
}

// Steps in front of the system's edit control: it takes over Tab, reports focus to the form and
// answers screen readers. Messages that it doesn't answer itself go on to the control.
LRESULT CALLBACK Edit::Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR self)
{
    auto* edit = reinterpret_cast<Edit*>(self);
    switch (message) {
    case WM_KEYDOWN:
        // GetKeyState is negative while a key is down, so this takes Tab and Shift+Tab only; with
        // Ctrl or Alt held, the key goes on to the control.
        if (wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
            edit->form_.MoveFocus(hwnd, GetKeyState(VK_SHIFT) < 0);
            return 0;
        }
        break;
    case WM_CHAR:
        // The message loop translates a key before dispatching it, so the character still arrives
        // although WM_KEYDOWN was swallowed above.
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
        // The subclass has to be removed before its window is gone. DefSubclassProc below still
        // passes this last message on to the control.
        RemoveWindowSubclass(hwnd, Subclass, 0);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        edit->form_.Forget(hwnd);
        edit->hwnd_ = nullptr;
        break;
    default:
        break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

void Edit::SetBounds(const Rect& bounds)
{
    form_.Place(hwnd_, bounds);
}

void Edit::SetFont(const FontStyle& font)
{
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(form_.Font(font)), TRUE);
}

void Edit::SetText(std::string_view text)
{
    // The control reports this change too; with the text already known, it
    // does not count as the user's.
    text_ = Widen(text);
    // The control sends EN_CHANGE to the form during this call, and the form calls Changed, which
    // finds the text equal to text_ and returns. Setting text_ afterwards would make the program's
    // own change look like typing.
    SetWindowTextW(hwnd_, text_.c_str());
}

std::string Edit::Text()
{
    return Narrow(WindowText(hwnd_));
}

void Edit::Focus()
{
    // Told directly, besides the report from WM_SETFOCUS in Subclass, so that the form hears of
    // the choice even if SetFocus has no effect at the moment.
    form_.Focused(hwnd_);
    SetFocus(hwnd_);
    SendMessageW(hwnd_, EM_SETSEL, 0, -1);
}

void Edit::SetAccessibleName(std::string_view name)
{
    accessible_->name = Widen(name);
    AnnounceNameChange(hwnd_);
}

void Edit::SetDescription(std::string_view description)
{
    accessible_->description = Widen(description);
    AnnounceDescriptionChange(hwnd_);
}

void Edit::Changed()
{
    // The control also reports a change when a command such as selecting
    // everything leaves the text as it was: that is no edit.
    std::wstring text = WindowText(hwnd_);
    if (text == text_) return;
    // Updated before the owner is told, so that a further report of the same text, arriving while
    // the owner works, is not counted as another edit.
    text_ = std::move(text);
    owner_.UserChanged();
}

// ---- Form -------------------------------------------------------------------

void Form::Register(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A class background may be a system colour's index plus one instead of a brush. Labels
    // without a colour of their own fill themselves with the same colour and so blend in.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kFormClass;
    RegisterOnce(windowClass);
}

// Messages already arrive while CreateWindowExW runs, and Procedure sets hwnd_ at WM_NCCREATE so
// that OnMessage can use it. The form is counted as open only once its window exists; WM_DESTROY
// takes it off the count again.
Form::Form(System& system, TForm& owner)
    : system_(system), owner_(owner),
      accessible_(std::make_shared<AccessibleTexts>(AccessibleTexts{{}, {}, ROLE_SYSTEM_DIALOG}))
{
    // Layered until its first frame is painted (see Show).
    hwnd_ = CreateWindowExW(WS_EX_LAYERED, kFormClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                            nullptr, system.Instance(), this);
    if (hwnd_ == nullptr) Fail("CreateWindowExW(PivekForm)");
    system_.FormOpened();
    system_.SetIcons(hwnd_);
}

Form::~Form()
{
    // Done here in the body, while the members still exist, because destroying the window calls
    // OnMessage. The fonts go afterwards, since the controls use them until their windows are
    // gone. If the user closed the window, the handle is already null.
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
    for (const auto& [style, font] : fonts_) DeleteObject(font);
}

LRESULT CALLBACK Form::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Some messages, such as WM_GETMINMAXINFO, come even before WM_NCCREATE, when no form is
    // attached yet.
    if (form == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    return form->OnMessage(message, wParam, lParam);
}

LRESULT Form::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A copy, because WM_NCDESTROY clears hwnd_ and the default procedure at the end still needs
    // the handle.
    const HWND hwnd = hwnd_;
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) Activated(HIWORD(wParam) != 0);
        // Not passed on: the default handling would give the focus to the form itself and undo the
        // choice made in Activated.
        return 0;
    case WM_SETFOCUS:
        // The form itself got the focus (restored from the task bar, say):
        // it goes on to the edit box that had it.
        RestoreFocus();
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == EN_CHANGE && lParam != 0) {
            const auto control = reinterpret_cast<HWND>(lParam);
            if (GetParent(control) == hwnd) {
                // Change reports come from the edit controls, so the stored pointer is an Edit. It
                // is null while the control is being created and once it has been destroyed.
                auto* edit = reinterpret_cast<Edit*>(GetWindowLongPtrW(control, GWLP_USERDATA));
                if (edit != nullptr) edit->Changed();
            }
            return 0;
        }
        break;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) UpdateScrollBars();
        return 0;
    case WM_HSCROLL:
        Scroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        Scroll(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_SETTINGCHANGE:
        system_.Application().SettingsChanged();
        break;
    case WM_DPICHANGED: {
        // Moved to a screen of another density: the window takes the place
        // and size that the system suggests there, and its controls are laid
        // out again for that density by the rule of the start.
        announcedDpi_ = HIWORD(wParam);
        const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(hwnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        owner_.DensityChanged();
        // Needed even after the new layout, because Place refreshes the bars only when the extent
        // of the controls changes, while the bars' own thickness may have changed.
        UpdateScrollBars();
        return 0;
    }
    case WM_GETOBJECT:
        if (const auto answer = AnswerGetObject(hwnd, wParam, lParam, accessible_)) {
            return *answer;
        }
        break;
    case WM_DESTROY:
        // Counted for each window that goes, whether the user closed it or the destructor did; the
        // last one ends the message loop.
        system_.FormDestroyed();
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        tooltip_ = nullptr; // an owned window, gone before its owner
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Gives the focus back to the edit box that last had it, or to the form if there is none or its
// window is gone. A minimised form moves no focus, but its owner is told all the same.
void Form::Activated(bool minimised)
{
    if (!minimised) {
        if (focused_ != nullptr && IsWindow(focused_)) {
            SetFocus(focused_);
        } else {
            // This sends WM_SETFOCUS to the form, where RestoreFocus makes the same check and does
            // nothing, so the two don't call each other in circles.
            SetFocus(hwnd_);
        }
    }
    owner_.ReceivedFocus();
}

void Form::RestoreFocus()
{
    if (focused_ != nullptr && IsWindow(focused_)) SetFocus(focused_);
}

void Form::SetTitle(std::string_view title)
{
    accessible_->name = Widen(title);
    SetWindowTextW(hwnd_, accessible_->name.c_str());
}

void Form::SetOuterBounds(const WindowBounds& bounds)
{
    SetWindowPos(hwnd_, nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

int Form::Dpi() const
{
    // Zero means that no change of density has been announced yet, so the system is asked. After
    // that, the value from the last WM_DPICHANGED counts.
    return announcedDpi_ != 0 ? announcedDpi_ : int(WindowDpi(hwnd_));
}

double Form::DensityRatio()
{
    // 96 dots per inch is a ratio of 1; a screen of 144 gives 1.5.
    return Dpi() / double(USER_DEFAULT_SCREEN_DPI);
}

// Returns one shared handle per style, created at the first request. Labels and edit boxes keep
// these handles, so none is deleted before the form's destructor, even if its style is no longer
// in use.
HFONT Form::Font(const FontStyle& style)
{
    for (const auto& [known, font] : fonts_) {
        if (known == style) return font;
    }
    const HFONT font = CreateWindowFont(style);
    fonts_.emplace_back(style, font);
    return font;
}

int Form::TextHeight(const FontStyle& font)
{
    return FontContext(hwnd_, Font(font)).LineHeight();
}

void Form::SetWindowFont(const FontStyle& font)
{
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(Font(font)), FALSE);
}

std::unique_ptr<LabelPeer> Form::CreateLabel(TLabel&)
{
    return std::make_unique<Label>(*this, nextId_++);
}

std::unique_ptr<EditPeer> Form::CreateEdit(TEdit& edit)
{
    return std::make_unique<Edit>(*this, edit, nextId_++);
}

void Form::SetTabOrder(const std::vector<EditPeer*>& order)
{
    tabOrder_.clear();
    // The cast relies on every peer in the list having been made by CreateEdit of this backend.
    // Null entries are not allowed.
    for (EditPeer* edit : order) tabOrder_.push_back(static_cast<Edit*>(edit)->Handle());
}

void Form::Show()
{
    // A layered window stays off the screen until it is given its opacity.
    // Shown, it is activated (the first recalculation runs) and painted with
    // all its controls; only then does it appear, so that its first frame is
    // whole and shows the results, with no control's place left empty (Wine
    // shows empty places black). Then it becomes an ordinary window again,
    // which the system has repainted from its own content.
    const int command = system_.TakeStartRequest();
    ShowWindow(hwnd_, command);
    // A start minimised without activation leaves the foreground to the program that the user is
    // working in.
    if (command != SW_SHOWMINNOACTIVE) SetForegroundWindow(hwnd_);
    // True from the second call on: the layered style was dropped after the first frame, and
    // showing the window is then all there is to do.
    if ((GetWindowLongW(hwnd_, GWL_EXSTYLE) & WS_EX_LAYERED) == 0) return;
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    SetLayeredWindowAttributes(hwnd_, 0, 255, LWA_ALPHA);
    SetWindowLongW(hwnd_, GWL_EXSTYLE, GetWindowLongW(hwnd_, GWL_EXSTYLE) & ~WS_EX_LAYERED);
    RedrawWindow(hwnd_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Moves to the neighbour in the tab order and wraps around at both ends. A control that is not in
// the order leaves the focus where it is.
void Form::MoveFocus(HWND from, bool backwards)
{
    const auto found = std::find(tabOrder_.begin(), tabOrder_.end(), from);
    if (found == tabOrder_.end()) return;
    const size_t count = tabOrder_.size();
    const size_t here = size_t(found - tabOrder_.begin());
    // Adding count before taking 1 away keeps the unsigned index from wrapping below zero: with
    // three boxes, going back from box 0 gives (0 + 3 - 1) % 3 = 2, and going on from box 2 gives
    // 0.
    const HWND next = tabOrder_[backwards ? (here + count - 1) % count : (here + 1) % count];
    SetFocus(next);
    // Entered by the keyboard: the whole text is selected.
    SendMessageW(next, EM_SETSEL, 0, -1);
}

// Created at the first hint and shared by all labels of the form. The form's window owns it, so
// the system destroys it together with the form and no code here has to.
HWND Form::Tooltip()
{
    if (tooltip_ == nullptr) {
        tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                   WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                                   system_.Instance(), nullptr);
        // A hint shows on one line; only one wider than the screen wraps,
        // at word boundaries.
        SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN));
    }
    return tooltip_;
}

// Takes bounds in the coordinates of the unscrolled form and remembers them so; only the move
// itself subtracts the scroll position. With the form scrolled 40 pixels to the right, a control
// at 300 is put at 260. Unchanged bounds move nothing.
void Form::Place(HWND control, const Rect& bounds)
{
    auto found = std::find_if(placed_.begin(), placed_.end(),
                              [control](const auto& entry) { return entry.first == control; });
    if (found == placed_.end()) {
        placed_.emplace_back(control, bounds);
    } else if (found->second == bounds) {
        return;
    } else {
        found->second = bounds;
    }
    MoveWindow(control, bounds.left - scroll_.x, bounds.top - scroll_.y, bounds.width,
               bounds.height, TRUE);
    const SIZE extent = Extent();
    // extent_ is what the bars were last set for, so they are recomputed only when this control
    // changed the area that all controls need.
    if (extent.cx != extent_.cx || extent.cy != extent_.cy) UpdateScrollBars();
}

void Form::Forget(HWND control)
{
    // Both a control's destructor and its WM_NCDESTROY call this; the second call finds nothing
    // and does no harm.
    std::erase_if(placed_, [control](const auto& entry) { return entry.first == control; });
}

// The right and bottom edges furthest from the form's origin, in unscrolled coordinates; 0 by 0
// without controls. Parts left of or above the origin don't count and can't be scrolled to.
SIZE Form::Extent() const
{
    SIZE extent{0, 0};
    for (const auto& [control, bounds] : placed_) {
        extent.cx = std::max<LONG>(extent.cx, bounds.left + bounds.width);
        extent.cy = std::max<LONG>(extent.cy, bounds.top + bounds.height);
    }
    return extent;
}

// Decides which bars are needed, pulls the scroll position back into range and then sets both
// bars. It runs when the form is resized, when its density changes and when the controls' extent
// changes.
void Form::UpdateScrollBars()
{
    // Showing or hiding a bar changes the client area and sends WM_SIZE, which would call this
    // again halfway through. A minimised window has no useful client area to measure.
    if (updatingScrollBars_ || hwnd_ == nullptr || IsIconic(hwnd_)) return;
    updatingScrollBars_ = true;
    extent_ = Extent();

    // The client area as it is without scroll bars; each bar that the
    // controls need takes its share, and may make the other one needed.
    const UINT dpi = UINT(Dpi());
    const int barWidth = SystemMetric(SM_CXVSCROLL, dpi);
    const int barHeight = SystemMetric(SM_CYHSCROLL, dpi);
    const LONG style = GetWindowLongW(hwnd_, GWL_STYLE);
    RECT client;
    GetClientRect(hwnd_, &client);
    // The style tells whether a bar is showing now; the client area excludes it, so its width is
    // added back.
    const int fullWidth = client.right + ((style & WS_VSCROLL) != 0 ? barWidth : 0);
    const int fullHeight = client.bottom + ((style & WS_HSCROLL) != 0 ? barHeight : 0);
    bool horizontal = false;
    bool vertical = false;
    // With a client area of 400 by 300, bars 17 thick and an extent of 390 by 310, the first pass
    // finds only the vertical bar needed. That leaves a width of 383, so the second pass needs the
    // horizontal one too. A third pass could change nothing, as a bar found needed stays needed.
    for (int pass = 0; pass < 2; ++pass) {
        horizontal = extent_.cx > fullWidth - (vertical ? barWidth : 0);
        vertical = extent_.cy > fullHeight - (horizontal ? barHeight : 0);
    }
    const int width = std::max(0, fullWidth - (vertical ? barWidth : 0));
    const int height = std::max(0, fullHeight - (horizontal ? barHeight : 0));

    // Nothing is scrolled further than the controls reach.
    ScrollTo({std::clamp<LONG>(scroll_.x, 0, std::max<LONG>(0, extent_.cx - width)),
              std::clamp<LONG>(scroll_.y, 0, std::max<LONG>(0, extent_.cy - height))});

    // A bar whose page holds the whole range hides itself.
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The range includes its last value, hence the extent less 1.
    info.nMax = std::max<LONG>(0, extent_.cx - 1);
    info.nPage = UINT(width);
    info.nPos = scroll_.x;
    SetScrollInfo(hwnd_, SB_HORZ, &info, TRUE);
    info.nMax = std::max<LONG>(0, extent_.cy - 1);
    info.nPage = UINT(height);
    info.nPos = scroll_.y;
    SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
    updatingScrollBars_ = false;
}

// Turns a scroll bar's request into a new position, keeps it in range, and moves both the contents
// and the bar. The SB_ names for up and top have the same values as those for left, so one switch
// serves both bars.
void Form::Scroll(int bar, WORD request)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (!GetScrollInfo(hwnd_, bar, &info)) return;
    // The furthest position, at which the last page ends exactly with the range: nMax 389 and a
    // page of 383 give 7, the same limit that UpdateScrollBars uses.
    const int last = std::max(0, info.nMax - int(info.nPage) + 1);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP:
        position -= kLineStep;
        break;
    case SB_LINEDOWN:
        position += kLineStep;
        break;
    case SB_PAGEUP:
        position -= int(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += int(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // Read from the bar and not from the message, which carries only 16 bits of the position.
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = 0;
        break;
    case SB_BOTTOM:
        position = last;
        break;
    default:
        // Among these is SB_ENDSCROLL, sent when the mouse button is released; nothing moves then.
        return;
    }
    position = std::clamp(position, 0, last);
    POINT target = scroll_;
    (bar == SB_HORZ ? target.x : target.y) = position;
    ScrollTo(target);
    SetScrollPos(hwnd_, bar, position, TRUE);
}

// Moves the contents, child windows included, and records the new position. It neither checks the
// range nor moves the bars; its callers do both.
void Form::ScrollTo(POINT position)
{
    // Old less new: going from 0 to 8 gives -8, as the contents move left or up when the view
    // moves right or down.
    const int dx = int(scroll_.x - position.x);
    const int dy = int(scroll_.y - position.y);
    if (dx == 0 && dy == 0) return;
    // Place subtracts scroll_ from each control's bounds, so it must change together with the move
    // of the child windows below.
    scroll_ = position;
    ScrollWindowEx(hwnd_, dx, dy, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

// ---- System -----------------------------------------------------------------

System::System(TApplication& owner) : owner_(owner), instance_(GetModuleHandleW(nullptr))
{
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);
    Form::Register(instance_);
    Label::Register(instance_);
}

// The icons were loaded unshared, so they are destroyed here. Windows keeps using an icon that a
// window was given, which is one more reason for the forms to go first.
System::~System()
{
    if (bigIcon_ != nullptr) DestroyIcon(bigIcon_);
    if (smallIcon_ != nullptr) DestroyIcon(smallIcon_);
}

std::unique_ptr<FormPeer> System::CreateForm(TForm& form)
{
    return std::make_unique<Form>(*this, form);
}

// Asks with a growing buffer, as the system doesn't tell the needed length. Returns an empty
// string if the call fails.
std::string System::ProgramFile()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0) return {};
        // A result as long as the buffer means that the path was cut off; the buffer then doubles
        // from 260 to 520, 1040 and so on until the path fits.
        if (length < path.size()) {
            path.resize(length);
            return Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

std::string System::LowerCase(std::string_view text)
{
    // Goes through wide characters so that letters outside ASCII are lowered as well, which a
    // byte-by-byte change of UTF-8 could not do.
    std::wstring wide = Widen(text);
    if (!wide.empty()) CharLowerBuffW(wide.data(), DWORD(wide.size()));
    return Narrow(wide);
}

std::string System::DecimalSeparator()
{
    return RegionalSeparator();
}

void System::ShowErrorBox(std::string_view title, std::string_view message)
{
    // The box belongs to this thread's active window, which can't be used until the box is closed.
    // Without an active window it stands alone.
    MessageBoxW(GetActiveWindow(), Widen(message).c_str(), Widen(title).c_str(),
                MB_OK | MB_ICONERROR);
}

// Loads the icon once in each of the two sizes, so that neither is scaled from the other, and
// gives both to the forms that are already open. Forms created later fetch them in their
// constructor. If the big icon could not be loaded, the next call tries again.
void System::UseProgramIcon()
{
    if (bigIcon_ == nullptr) {
        bigIcon_ = static_cast<HICON>(LoadImageW(instance_, L"MAINICON", IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXICON),
                                                 GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
        smallIcon_ = static_cast<HICON>(LoadImageW(instance_, L"MAINICON", IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    }
    // Forms that exist already get it too.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM system) -> BOOL {
            wchar_t name[32] = {};
            // The thread has other windows too, such as tooltips, so only those of the form class
            // get the icon. The buffer cuts longer names off, so the class name must stay under 32
            // characters to be found.
            if (GetClassNameW(window, name, 32) > 0 && std::wstring_view(name) == kFormClass) {
                reinterpret_cast<const System*>(system)->SetIcons(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(this));
}

void System::SetIcons(HWND form) const
{
    // Before UseProgramIcon has run both icons are null, and a new form keeps the system's
    // default.
    if (bigIcon_ != nullptr) SendMessageW(form, WM_SETICON, ICON_BIG, LPARAM(bigIcon_));
    if (smallIcon_ != nullptr) SendMessageW(form, WM_SETICON, ICON_SMALL, LPARAM(smallIcon_));
}

// The way the program was asked to start applies to the first form shown; later calls get the
// normal state.
int System::TakeStartRequest()
{
    if (startRequestTaken_) return SW_SHOWNORMAL;
    startRequestTaken_ = true;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) != 0 &&
        (startup.wShowWindow == SW_SHOWMAXIMIZED || startup.wShowWindow == SW_SHOWMINNOACTIVE)) {
        return startup.wShowWindow;
    }
    return SW_SHOWNORMAL;
}

void System::FormDestroyed()
{
    // Closing one of several forms keeps the program running; the last one makes GetMessageW in
    // Run return 0.
    if (--forms_ == 0) PostQuitMessage(0);
}

// Handles messages until the last form is gone and returns the exit code given to PostQuitMessage.
// Moving with Tab needs no dialog handling here, since the edit boxes do it themselves.
int System::Run()
{
    MSG message{};
    // The result is -1 on an error, so a plain test for non-zero would go on looping with an
    // invalid message.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}

} // namespace pivek::win32window

namespace pivek {

// The command line is not needed on Windows: System asks the system itself for the program's path
// and the way it was started.
std::unique_ptr<WindowSystem> OpenWindowSystem(TApplication& application, int&, char**)
{
    return std::make_unique<win32window::System>(application);
}

} // namespace pivek
