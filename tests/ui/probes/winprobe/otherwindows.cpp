/*
 * Reads windows of other processes from outside, by messages and by Win32 queries. The messages go
 * through Ask, which waits at most kDeadlineMs; TextOf turns a missing answer into a failed
 * command, while other callers of Ask decide for themselves.
 */
#include "otherwindows.h"

#include "checks.h"

namespace pivek::winprobe {

std::optional<DWORD_PTR> Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR answer = 0;
    // No answer gives an empty optional, which keeps it apart from an answer of 0.
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kDeadlineMs, &answer)) {
        return std::nullopt;
    }
    return answer;
}

std::wstring TextOf(HWND window)
{
    const std::optional<DWORD_PTR> length = Ask(window, WM_GETTEXTLENGTH);
    if (!length) Fail("no answer to WM_GETTEXTLENGTH in " + kDeadlineText);
    // WM_GETTEXT counts the terminating zero in the buffer size but not in its answer: "abc" needs
    // 4, and the resize below brings the string back to 3.
    std::wstring text(*length + 1, L'\0');
    const std::optional<DWORD_PTR> copied =
        Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    if (!copied) Fail("no answer to WM_GETTEXT in " + kDeadlineText);
    text.resize(*copied);
    return text;
}

std::wstring ClassOf(HWND window)
{
    // Zeroed, so a failed call gives an empty name; longer names are cut to 63 characters.
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

DWORD ProcessOf(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

std::vector<HWND> TopLevelWindows(DWORD process, const wchar_t* className, bool hiddenToo)
{
    struct Search {
        DWORD process;
        const wchar_t* className;
        bool hiddenToo;
        std::vector<HWND> found;
    } search{process, className, hiddenToo, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            if (ProcessOf(window) == s.process && (s.hiddenToo || IsWindowVisible(window)) &&
                ClassOf(window) == s.className) {
                s.found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> children;
    // Goes through the children's own children as well.
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

RECT ClientRectOf(HWND control)
{
    RECT r;
    GetWindowRect(control, &r);
    // The null source window stands for the screen; the 2 converts both corners of the rectangle.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

} // namespace pivek::winprobe
