// A trivial Win32 window, the yardstick for pivek.exe's start-up
// (bench/startup-windows.sh): a window of pivek's frame, size and place with
// one child window of the range line's green at the range line's place, and
// nothing else. Built with the same MinGW-w64 and linked the same way. It is
// "up" when that green is on the screen.

#include <windows.h>

#include "pivekform.h"

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    using namespace pivek;
    const Rgb green = ColourRgb(NamedColour::clGreen);

    WNDCLASSEXW frame{};
    frame.cbSize = sizeof frame;
    frame.lpfnWndProc = Procedure;
    frame.hInstance = instance;
    frame.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    frame.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    frame.lpszClassName = L"BareWindow";
    RegisterClassExW(&frame);

    WNDCLASSEXW line = frame;
    line.lpfnWndProc = DefWindowProcW;
    line.hbrBackground = CreateSolidBrush(RGB(green.red, green.green, green.blue));
    line.lpszClassName = L"BareLine";
    RegisterClassExW(&line);

    const HWND window =
        CreateWindowExW(0, L"BareWindow", L"bare Win32 window",
                        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, kFormBounds.left, kFormBounds.top,
                        kFormBounds.width, kFormBounds.height, nullptr, nullptr, instance, nullptr);
    const ControlRow& range = RowOf(LabelOf(ResultLabel::reichweite));
    CreateWindowExW(0, L"BareLine", L"", WS_CHILD | WS_VISIBLE, range.left, range.top, 171,
                    kSummaryFont.pixelHeight + 4, window, nullptr, instance, nullptr);
    ShowWindow(window, show);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}
