// The probe's commands on another program's message box (the installer's).
#include "probe.h"

#include <cwchar>

namespace pivek::winprobe {

HWND Probe::FindOtherBox() const
{
    HWND found = nullptr;
    const DWORD pivek = process_.dwProcessId;
    WaitFor([&] {
        // The callback must be a plain function and cannot capture, so what it compares and what
        // it finds travel in this struct through the LPARAM.
        struct Search {
            DWORD pivek;
            HWND found;
        } search{pivek, nullptr};
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto& s = *reinterpret_cast<Search*>(data);
                const DWORD process = ProcessOf(window);
                // #32770 is the window class of standard dialogs, message boxes among them; those
                // of pivek and of the probe itself are passed over.
                if (process != s.pivek && process != GetCurrentProcessId() &&
                    IsWindowVisible(window) && ClassOf(window) == L"#32770") {
                    s.found = window;
                    // Ends the enumeration at the first match.
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        found = search.found;
        return found != nullptr;
    });
    Expect(found != nullptr, "no message box of another program in " + kDeadlineText);
    return found;
}

void Probe::OtherBox()
{
    const HWND box = FindOtherBox();
    Info("title " + Narrow(TextOf(box)));
    for (HWND child : Children(box)) {
        const std::wstring className = ClassOf(child);
        if (!IsWindowVisible(child)) continue;
        // A Static without text, as an icon's can be, gives no line.
        if (_wcsicmp(className.c_str(), L"Static") == 0 && !TextOf(child).empty()) {
            Info("text " + Narrow(TextOf(child)));
        } else if (_wcsicmp(className.c_str(), L"Button") == 0) {
            // The number printed is the ID that PressOtherBox takes.
            Info("button " + std::to_string(GetDlgCtrlID(child)) + " " + Narrow(TextOf(child)));
        }
    }
}

// As a click on the button does: the box's command.
void Probe::PressOtherBox(int id)
{
    const HWND box = FindOtherBox();
    const HWND button = GetDlgItem(box, id);
    Expect(button != nullptr && IsWindowVisible(button),
           "the box has no button " + std::to_string(id));
    // Posted, not sent, so the probe does not wait inside the other program's handling of the
    // button; the wait below notices when the box has been destroyed.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    Expect(WaitFor([box] { return !IsWindow(box); }),
           "the box stays after its button " + std::to_string(id));
}

} // namespace pivek::winprobe
