// The probe's commands on the window's frame and layout: its place, size and
// colours, every control's place and font, the scroll bars and the change
// to a screen of another density.
#include "probe.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cwchar>

#include "description.h"
#include "win32windowsystem.h"

namespace pivek::winprobe {

void Probe::Window(const std::string& state)
{
    NeedWindow();
    const std::wstring title = TextOf(form_);
    Expect(title == Widen(kFormTitle), "title " + Quote(title));
    const LONG style = GetWindowLongW(form_, GWL_STYLE);
    const LONG frame = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    Expect((style & frame) == frame, "the frame lacks a part: style " + std::to_string(style));
    Expect(IsZoomed(form_) == (state == "max"), "maximised: " + std::to_string(IsZoomed(form_)));
    Expect(IsIconic(form_) == (state == "min"), "minimised: " + std::to_string(IsIconic(form_)));
    RECT outer;
    GetWindowRect(form_, &outer);
    Info("outer " + RectText(outer));
    if (state == "normal") {
        Expect(RectText(outer) == DescribedBoundsText(),
               "outer bounds " + RectText(outer) + ", not " + DescribedBoundsText());
    }
    RECT client;
    GetClientRect(form_, &client);
    MapWindowPoints(form_, nullptr, reinterpret_cast<POINT*>(&client), 2);
    Info("client " + RectText(client));
    // The colours that a screenshot shows: the window's background, an edit
    // box's, and the title bar's behind the program icon.
    Info("colours btnface " + RgbText(GetSysColor(COLOR_BTNFACE)) + " window " +
         RgbText(GetSysColor(COLOR_WINDOW)) + " caption " +
         RgbText(GetSysColor(COLOR_ACTIVECAPTION)));
}

// Every control at its place, in its class, with its text; labels fitted to
// their texts in the window font.
void Probe::Controls(bool initial)
{
    NeedWindow();
    // The control that carries the announcements for screen readers shows
    // nothing and is not one of the description's.
    std::vector<HWND> children = Children(form_);
    std::erase_if(children,
                  [](HWND child) { return ClassOf(child) == win32window::kAnnouncementClass; });
    Expect(children.size() == kControls.size(),
           "the window has " + std::to_string(children.size()) + " controls");
    const HDC dc = GetDC(nullptr);
    int failures = 0;
    for (const ControlRow& row : kControls) {
        const HWND control = Control(std::string(row.name));
        const RECT r = ClientRectOf(control);
        const std::wstring text = TextOf(control);
        const std::wstring className = ClassOf(control);
        std::string problem;
        if (row.Kind() == ControlKind::Edit) {
            const LONG style = GetWindowLongW(control, GWL_STYLE);
            const LONG exStyle = GetWindowLongW(control, GWL_EXSTYLE);
            if (_wcsicmp(className.c_str(), L"Edit") != 0) problem += " class " + Narrow(className);
            if ((exStyle & WS_EX_CLIENTEDGE) == 0) problem += " no sunken border";
            if ((style & ES_MULTILINE) != 0 || (style & ES_AUTOHSCROLL) == 0) {
                problem += " not a single line that scrolls sideways";
            }
            const RECT want{row.left, row.top, row.left + row.width, row.top + row.height};
            if (!EqualRect(&r, &want)) problem += " at " + RectText(r);
            if (initial && text != Widen(row.text)) problem += " text " + Quote(text);
        } else {
            if (className != win32window::kLabelClass) problem += " class " + Narrow(className);
            // The label's size is its text's in its font: "MS Sans Serif" at
            // 11 pixels, the summary lines at 16 pixels bold.
            const HFONT font = win32window::CreateWindowFont(FontOf(row.font));
            const HGDIOBJ old = SelectObject(dc, font);
            const std::wstring measured = text.empty() ? L" " : text;
            SIZE size{};
            GetTextExtentPoint32W(dc, measured.c_str(), int(measured.size()), &size);
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            wchar_t face[LF_FACESIZE] = {};
            GetTextFaceW(dc, LF_FACESIZE, face);
            SelectObject(dc, old);
            DeleteObject(font);
            if (std::wstring_view(face) != L"MS Sans Serif") problem += " font " + Narrow(face);
            const LONG left = row.alignment == TextAlignment::Right ? row.left - size.cx : row.left;
            const RECT want{left, row.top, left + size.cx, row.top + metrics.tmHeight};
            if (!EqualRect(&r, &want)) {
                problem += " at " + RectText(r) + ", its text takes " + RectText(want);
            }
            std::wstring expected;
            switch (row.link.role) {
            case ControlLink::Role::InputLabel:
                expected = Widen(CaptionOf(static_cast<EditId>(row.link.index)).text);
                break;
            case ControlLink::Role::Fixed:
                expected = Widen(row.text);
                break;
            default:
                expected = text; // the results: see "results"
                break;
            }
            if (text != expected) problem += " text " + Quote(text);
            if (row.width > 0 && row.width != size.cx) {
                Info("note: " + std::string(row.name) + " is " + std::to_string(size.cx) +
                     " pixels wide, the table says " + std::to_string(row.width));
            }
        }
        if (!problem.empty()) {
            ++failures;
            Info("bad " + std::string(row.name) + ":" + problem);
        }
    }
    ReleaseDC(nullptr, dc);
    Expect(failures == 0, std::to_string(failures) + " controls differ");
}

void Probe::ScrollBars()
{
    NeedWindow();
    std::vector<std::pair<HWND, RECT>> before;
    for (HWND control : Children(form_)) before.emplace_back(control, ClientRectOf(control));
    const auto bars = [this] {
        const LONG style = GetWindowLongW(form_, GWL_STYLE);
        return std::pair((style & WS_HSCROLL) != 0, (style & WS_VSCROLL) != 0);
    };
    Expect(bars() == std::pair(false, false), "scroll bars on the full-size window");

    SetWindowPos(form_, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Expect(WaitFor([&] { return bars() == std::pair(true, true); }),
           "no scroll bars on a window of 300 x 200");
    for (const auto& [control, r] : before) {
        const RECT now = ClientRectOf(control);
        Expect(EqualRect(&now, &r), "a control moved when the window shrank");
    }
    PostMessageW(form_, WM_HSCROLL, SB_BOTTOM, 0);
    PostMessageW(form_, WM_VSCROLL, SB_BOTTOM, 0);
    RECT client;
    GetClientRect(form_, &client);
    // Scrolled to the end, the right-most and the lowest control end inside
    // the client area; every control moved by the same offset, none shrank.
    LONG right = 0;
    LONG bottom = 0;
    WaitFor([&] {
        right = 0;
        bottom = 0;
        for (const auto& [control, r] : before) {
            const RECT now = ClientRectOf(control);
            right = std::max(right, now.right);
            bottom = std::max(bottom, now.bottom);
        }
        return right == client.right && bottom == client.bottom;
    });
    Expect(right == client.right && bottom == client.bottom,
           "scrolled to the end, the controls end at " + std::to_string(right) + "," +
               std::to_string(bottom) + " in a client area of " + RectText(client));
    const RECT first = ClientRectOf(before.front().first);
    const LONG dx = first.left - before.front().second.left;
    const LONG dy = first.top - before.front().second.top;
    for (const auto& [control, r] : before) {
        RECT now = ClientRectOf(control);
        OffsetRect(&now, -dx, -dy);
        Expect(EqualRect(&now, &r), "a control moved within the window or changed its size");
    }
    Info("client " + RectText(client) + ", scrolled by " + std::to_string(-dx) + "," +
         std::to_string(-dy));

    SetWindowPos(form_, nullptr, 0, 0, kFormBounds.width, kFormBounds.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Expect(WaitFor([&] { return bars() == std::pair(false, false); }),
           "scroll bars stay on the full-size window");
    for (const auto& [control, r] : before) {
        const RECT now = ClientRectOf(control);
        Expect(EqualRect(&now, &r), "a control is not back at its place");
    }
}

void Probe::NoScrollBars()
{
    NeedWindow();
    Settle();
    const LONG style = GetWindowLongW(form_, GWL_STYLE);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(form_, SB_HORZ, &info);
    Expect((style & (WS_HSCROLL | WS_VSCROLL)) == 0,
           "scroll bars on the full-size window: the horizontal one reaches " +
               std::to_string(info.nMax + 1) + " pixels, a page is " + std::to_string(info.nPage));
}

// A result line of thousands of characters, scrolled to its end: what the
// screen shows there is for wine_window_test.sh to read from a screenshot.
void Probe::LongLine()
{
    NeedWindow();
    // The line that reaches furthest to the right: scrolled to the end, its
    // end shows.
    ResultLabel longest = kAllResultLabels[0];
    LONG furthest = LONG_MIN;
    for (ResultLabel id : kAllResultLabels) {
        const RECT r = ClientRectOf(Control(std::string(LabelName(id))));
        if (r.right > furthest) {
            furthest = r.right;
            longest = id;
        }
    }
    const std::string name(LabelName(longest));
    Expect(mirror_.Label(longest).size() >= 1000,
           "the line that reaches furthest, " + name + ", has " +
               std::to_string(mirror_.Label(longest).size()) + " characters");
    Expect(Ask(form_, WM_HSCROLL, SB_BOTTOM).has_value(),
           "scrolling did not end in " + kDeadlineText);
    RECT line;
    GetWindowRect(Control(name), &line);
    RECT client;
    GetClientRect(form_, &client);
    MapWindowPoints(form_, nullptr, reinterpret_cast<POINT*>(&client), 2);
    Expect(line.right <= client.right && line.right > client.left,
           "the end of " + name + " is not in view: " + RectText(line) + " in " + RectText(client));
    RECT visible;
    IntersectRect(&visible, &line, &client);
    Info("visible " + name + " " + RectText(visible) + " of " + RectText(line) + ", " +
         std::to_string(mirror_.Label(longest).size()) + " characters");
}

void Probe::Geometry()
{
    NeedWindow();
    RECT outer;
    GetWindowRect(form_, &outer);
    Info("outer " + RectText(outer));
    for (const ControlRow& row : kControls) {
        Info("rect " + std::string(row.name) + " " +
             RectText(ClientRectOf(Control(std::string(row.name)))));
    }
}

// The message carries a pointer to the suggested rectangle: the rectangle
// is written to the same address in pivek's memory and in the probe's, so
// that it arrives whether or not Wine carries it across.
void Probe::DensityChange(int dpi)
{
    NeedWindow();
    RECT outer;
    GetWindowRect(form_, &outer);
    // The window is on the screen it started on, at the system's density.
    const HDC screen = GetDC(nullptr);
    const int from = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const RECT suggested{outer.left, outer.top,
                         outer.left + MulDiv(outer.right - outer.left, dpi, from),
                         outer.top + MulDiv(outer.bottom - outer.top, dpi, from)};
    // An address free in both: tried from far above where either process
    // keeps its own memory.
    void* local = nullptr;
    void* remote = nullptr;
    for (uintptr_t at = 0x200000000000; at < 0x200100000000 && remote == nullptr; at += 0x1000000) {
        local = VirtualAlloc(reinterpret_cast<void*>(at), 4096, MEM_COMMIT | MEM_RESERVE,
                             PAGE_READWRITE);
        if (local == nullptr) continue;
        remote = VirtualAllocEx(process_.hProcess, local, 4096, MEM_COMMIT | MEM_RESERVE,
                                PAGE_READWRITE);
        if (remote != local) {
            if (remote != nullptr) VirtualFreeEx(process_.hProcess, remote, 0, MEM_RELEASE);
            remote = nullptr;
            VirtualFree(local, 0, MEM_RELEASE);
            local = nullptr;
        }
    }
    Expect(remote != nullptr, "no address free in both processes");
    *static_cast<RECT*>(local) = suggested;
    SIZE_T written = 0;
    Expect(WriteProcessMemory(process_.hProcess, remote, &suggested, sizeof suggested, &written) &&
               written == sizeof suggested,
           "cannot write to pivek's memory");
    const bool answered =
        Ask(form_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote))
            .has_value();
    VirtualFreeEx(process_.hProcess, remote, 0, MEM_RELEASE);
    VirtualFree(local, 0, MEM_RELEASE);
    Expect(answered, "no answer to WM_DPICHANGED");
    RECT now;
    GetWindowRect(form_, &now);
    Expect(EqualRect(&now, &suggested),
           "the window is at " + RectText(now) + ", not at the suggested " + RectText(suggested));
    Info("moved from " + std::to_string(from) + " to " + std::to_string(dpi) +
         " dpi: " + RectText(now));
}

} // namespace pivek::winprobe
