// Another process's windows, read from outside: pivek's, and the message
// boxes of other programs.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace pivek::winprobe {

// Sends a message to another program's window and waits for its answer: a
// program that is busy for a while (not hung: a loaded machine slows it down)
// answers when it comes back to its messages.
std::optional<DWORD_PTR> Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// A window's text by WM_GETTEXT, answered by the window itself.
std::wstring TextOf(HWND window);
std::wstring ClassOf(HWND window);
DWORD ProcessOf(HWND window);
// The visible top-level windows of a process with a class name; with
// `hiddenToo`, the hidden ones as well.
std::vector<HWND> TopLevelWindows(DWORD process, const wchar_t* className, bool hiddenToo = false);
std::vector<HWND> Children(HWND parent);
// A control's rectangle in its parent's client area.
RECT ClientRectOf(HWND control);

} // namespace pivek::winprobe
