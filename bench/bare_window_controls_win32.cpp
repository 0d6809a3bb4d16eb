// A third yardstick for pivek.exe's start-up (bench/startup-windows.sh): the
// bare window of bare_window_win32.cpp with pivek's controls as plain Win32
// windows, and nothing else of pivek: its ten edit boxes and its labels at
// the form's places, with their first texts, in the form's fonts, the range
// line green. No calculation, no hints, no accessibility notices, no density
// handling. Built with pivek.exe's manifest (the common controls of version
// 6), so the difference to pivek.exe is what pivek does beyond making its
// controls, and the difference to the bare window what the controls cost.

#include <windows.h>

#include <string_view>

#include "pivekform.h"
#include "widetext.h"

namespace {

using namespace pivek;
using win32window::Widen;

HFONT MakeFont(const FontStyle& font)
{
    return CreateFontW(-font.pixelHeight, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
}

HWND rangeLine = nullptr;
HBRUSH green = nullptr;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lParam) == rangeLine) {
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(green);
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A label's text as the window first shows it: an input label's caption,
// else the form's text.
std::string_view FirstText(const ControlRow& row)
{
    if (row.link.role == ControlLink::Role::InputLabel)
        return CaptionOf(static_cast<EditId>(row.link.index)).text;
    return row.text;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    const Rgb rgb = ColourRgb(NamedColour::clGreen);
    green = CreateSolidBrush(RGB(rgb.red, rgb.green, rgb.blue));

    WNDCLASSEXW frame{};
    frame.cbSize = sizeof frame;
    frame.lpfnWndProc = Procedure;
    frame.hInstance = instance;
    frame.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    frame.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    frame.lpszClassName = L"BareControlsWindow";
    RegisterClassExW(&frame);

    const HWND window =
        CreateWindowExW(0, L"BareControlsWindow", L"bare Win32 window with pivek's controls",
                        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, kFormBounds.left, kFormBounds.top,
                        kFormBounds.width, kFormBounds.height, nullptr, nullptr, instance, nullptr);
    const HFONT windowFont = MakeFont(kWindowFont);
    const HFONT summaryFont = MakeFont(kSummaryFont);
    const ControlRow& range = RowOf(LabelOf(ResultLabel::reichweite));
    for (const ControlRow& row : kControls) {
        const bool edit = row.Kind() == ControlKind::Edit;
        // Labels that size themselves to their text get room enough; right
        // aligned ones end at their place.
        const bool right = row.alignment == TextAlignment::Right;
        const int width = row.width > 0 ? row.width : 250;
        const int left = right && row.width == 0 ? row.left - width : row.left;
        const DWORD style =
            WS_CHILD | WS_VISIBLE |
            (edit ? WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL : DWORD(right ? SS_RIGHT : SS_LEFT));
        const HWND control = CreateWindowExW(
            edit ? WS_EX_CLIENTEDGE : 0, edit ? L"EDIT" : L"STATIC", Widen(FirstText(row)).c_str(),
            style, left, row.top, width, row.height, window, nullptr, instance, nullptr);
        SendMessageW(control, WM_SETFONT,
                     WPARAM(row.font == FontRole::Summary ? summaryFont : windowFont), FALSE);
        if (&row == &range) rangeLine = control;
    }
    ShowWindow(window, show);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}
