#include "formwindow.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>

#include "controlpeers.h"
#include "labeltext.h"
#include "systemservices.h"
#include "widetext.h"
#include "windowclass.h"
#include "windowfont.h"

namespace pivek::win32window {

namespace {

// How far a click on a scroll bar's arrow scrolls, in pixels.
constexpr int kLineStep = 8;

// A function of a system DLL that older versions of Windows lack; null there.
template <class Function> Function SystemFunction(const wchar_t* dll, const char* name)
{
    const HMODULE module = GetModuleHandleW(dll);
    if (module == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The density of the screen a window is on, in dots per inch. Per-monitor
// aware programs get each monitor's own; older systems have one for all.
UINT WindowDpi(HWND window)
{
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow =
        SystemFunction<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
    if (getDpiForWindow != nullptr && window != nullptr) {
        const UINT dpi = getDpiForWindow(window);
        if (dpi != 0) return dpi;
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? UINT(dpi) : USER_DEFAULT_SCREEN_DPI;
}

int SystemMetric(int index, UINT dpi)
{
    using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
    static const auto forDpi =
        SystemFunction<GetSystemMetricsForDpiFunction>(L"user32.dll", "GetSystemMetricsForDpi");
    return forDpi != nullptr ? forDpi(index, dpi) : GetSystemMetrics(index);
}

} // namespace

// ---- Form -------------------------------------------------------------------

void Form::Register(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kFormClass;
    RegisterOnce(windowClass);
}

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
    announcement_.reset();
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
    if (form == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    return form->OnMessage(message, wParam, lParam);
}

LRESULT Form::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hwnd = hwnd_;
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) Activated(HIWORD(wParam) != 0);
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
        LabelText::ForgetInk();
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
        UpdateScrollBars();
        return 0;
    }
    case WM_GETOBJECT:
        if (const auto answer = AnswerGetObject(hwnd, wParam, lParam, accessible_)) {
            return *answer;
        }
        break;
    case WM_DESTROY:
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

void Form::Activated(bool minimised)
{
    if (!minimised) {
        if (focused_ != nullptr && IsWindow(focused_)) {
            SetFocus(focused_);
        } else {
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
    return announcedDpi_ != 0 ? announcedDpi_ : int(WindowDpi(hwnd_));
}

double Form::DensityRatio()
{
    return Dpi() / double(USER_DEFAULT_SCREEN_DPI);
}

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
    return FontContext(Font(font)).LineHeight();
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

void Form::SetScrollArea(const AreaSize& area)
{
    area_ = area;
    UpdateScrollBars();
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
    if (!shown_) {
        for (const auto& [control, bounds] : placed_) {
            MoveWindow(control, bounds.left - scroll_.x, bounds.top - scroll_.y, bounds.width,
                       bounds.height, FALSE);
        }
    }
    shown_ = true;
    UpdateScrollBars();
    ShowWindow(hwnd_, command);
    if (command != SW_SHOWMINNOACTIVE) SetForegroundWindow(hwnd_);
    if ((GetWindowLongW(hwnd_, GWL_EXSTYLE) & WS_EX_LAYERED) == 0) return;
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    SetLayeredWindowAttributes(hwnd_, 0, 255, LWA_ALPHA);
    SetWindowLongW(hwnd_, GWL_EXSTYLE, GetWindowLongW(hwnd_, GWL_EXSTYLE) & ~WS_EX_LAYERED);
    RedrawWindow(hwnd_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void Form::Announce(std::string_view text)
{
    if (announcement_ == nullptr) announcement_ = std::make_unique<Announcement>(*this);
    announcement_->Say(text);
}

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
        // Every label with a hint becomes one of its tools.
        EnumChildWindows(
            hwnd_,
            [](HWND child, LPARAM) -> BOOL {
                if (Label* label = Label::Of(child)) label->UpdateTool();
                return TRUE;
            },
            0);
    }
    return tooltip_;
}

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
    // Until the form is shown the controls are moved once, all together, when
    // it is (see Show).
    if (!shown_) return;
    MoveWindow(control, bounds.left - scroll_.x, bounds.top - scroll_.y, bounds.width,
               bounds.height, TRUE);
}

void Form::Forget(HWND control)
{
    std::erase_if(placed_, [control](const auto& entry) { return entry.first == control; });
}

void Form::UpdateScrollBars()
{
    // Until the form is shown its controls are placed one by one: the bars
    // are set once, for all of them, when it is shown.
    if (!shown_ || updatingScrollBars_ || hwnd_ == nullptr || IsIconic(hwnd_)) return;
    updatingScrollBars_ = true;

    // The client area as it is without scroll bars; each bar that the
    // controls need takes its share, and may make the other one needed.
    const UINT dpi = UINT(Dpi());
    const int barWidth = SystemMetric(SM_CXVSCROLL, dpi);
    const int barHeight = SystemMetric(SM_CYHSCROLL, dpi);
    const LONG style = GetWindowLongW(hwnd_, GWL_STYLE);
    RECT client;
    GetClientRect(hwnd_, &client);
    const int fullWidth = client.right + ((style & WS_VSCROLL) != 0 ? barWidth : 0);
    const int fullHeight = client.bottom + ((style & WS_HSCROLL) != 0 ? barHeight : 0);
    bool horizontal = false;
    bool vertical = false;
    for (int pass = 0; pass < 2; ++pass) {
        horizontal = area_.width > fullWidth - (vertical ? barWidth : 0);
        vertical = area_.height > fullHeight - (horizontal ? barHeight : 0);
    }
    const int width = std::max(0, fullWidth - (vertical ? barWidth : 0));
    const int height = std::max(0, fullHeight - (horizontal ? barHeight : 0));

    // Nothing is scrolled further than the controls reach.
    ScrollTo({std::clamp<LONG>(scroll_.x, 0, std::max<LONG>(0, area_.width - width)),
              std::clamp<LONG>(scroll_.y, 0, std::max<LONG>(0, area_.height - height))});

    // A bar whose page holds the whole range hides itself.
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = std::max(0, area_.width - 1);
    info.nPage = UINT(width);
    info.nPos = scroll_.x;
    SetScrollInfo(hwnd_, SB_HORZ, &info, TRUE);
    info.nMax = std::max(0, area_.height - 1);
    info.nPage = UINT(height);
    info.nPos = scroll_.y;
    SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
    updatingScrollBars_ = false;
}

void Form::Scroll(int bar, WORD request)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (!GetScrollInfo(hwnd_, bar, &info)) return;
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
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = 0;
        break;
    case SB_BOTTOM:
        position = last;
        break;
    default:
        return;
    }
    position = std::clamp(position, 0, last);
    POINT target = scroll_;
    (bar == SB_HORZ ? target.x : target.y) = position;
    ScrollTo(target);
    SetScrollPos(hwnd_, bar, position, TRUE);
}

void Form::ScrollTo(POINT position)
{
    const int dx = int(scroll_.x - position.x);
    const int dy = int(scroll_.y - position.y);
    if (dx == 0 && dy == 0) return;
    scroll_ = position;
    ScrollWindowEx(hwnd_, dx, dy, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

} // namespace pivek::win32window
