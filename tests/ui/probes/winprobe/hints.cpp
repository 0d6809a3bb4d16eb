// The probe's commands on the hints that show under the mouse.
#include "probe.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

#include "description.h"
#include "userinput.h"

namespace pivek::winprobe {

// Rests the mouse on the control; its hint shows below the pointer on one
// line.
void Probe::Hint(const std::string& name)
{
    Foreground();
    const ControlRow& row = RowNamed(name);
    Expect(row.showHint, name + " has no hint");
    const auto tip = [this] {
        const std::vector<HWND> tips = TopLevelWindows(process_.dwProcessId, TOOLTIPS_CLASSW);
        return tips.empty() ? HWND(nullptr) : tips.front();
    };
    // Away from the window first, until no hint shows.
    MoveMouse({5, 5});
    Expect(WaitFor([&] { return tip() == nullptr; }), "a hint stays when the mouse leaves");
    const POINT at = Centre(Control(name));
    MoveMouse(at);
    Expect(WaitFor([&] { return tip() != nullptr; }), name + " shows no hint");
    const HWND window = tip();
    const std::wstring text = TextOf(window);
    Expect(text == Widen(HintOf(row)), "hint " + Quote(text));
    RECT r;
    GetWindowRect(window, &r);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const LONG line = std::abs(metrics.lfStatusFont.lfHeight) + 4;
    Expect(r.bottom - r.top < 2 * line, "the hint takes more than one line: " + RectText(r));
    Expect(r.top > at.y, "the hint is not below the pointer: " + RectText(r));
    Info("hint of " + name + " at " + RectText(r) + ": " + std::to_string(text.size()) +
         " characters");
}

// The hints' pop-up shows a hint only for a control that it has as a tool:
// the control has none. What each tool is, is read from the pop-up, in
// pivek's memory.
void Probe::NoHint(const std::string& name)
{
    NeedWindow();
    const HWND control = Control(name);
    std::vector<HWND> tools;
    for (const HWND tooltip : TopLevelWindows(process_.dwProcessId, TOOLTIPS_CLASSW, true)) {
        const std::optional<DWORD_PTR> count = Ask(tooltip, TTM_GETTOOLCOUNT);
        Expect(count.has_value(), "the hints' pop-up does not answer");
        void* remote = VirtualAllocEx(process_.hProcess, nullptr, 4096, MEM_COMMIT | MEM_RESERVE,
                                      PAGE_READWRITE);
        Expect(remote != nullptr, "no memory in pivek for reading its hints");
        for (DWORD_PTR i = 0; i < *count; ++i) {
            // The tool's description, and room for its text after it.
            TTTOOLINFOW info{};
            info.cbSize = TTTOOLINFOW_V2_SIZE;
            info.lpszText = reinterpret_cast<wchar_t*>(static_cast<char*>(remote) + 512);
            SIZE_T moved = 0;
            Expect(WriteProcessMemory(process_.hProcess, remote, &info, sizeof info, &moved),
                   "cannot write to pivek's memory");
            Expect(Ask(tooltip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(remote)).value_or(0),
                   "the hints' pop-up did not describe its tool " + std::to_string(i));
            Expect(ReadProcessMemory(process_.hProcess, remote, &info, sizeof info, &moved),
                   "cannot read pivek's memory");
            tools.push_back((info.uFlags & TTF_IDISHWND) != 0 ? reinterpret_cast<HWND>(info.uId)
                                                              : info.hwnd);
        }
        VirtualFreeEx(process_.hProcess, remote, 0, MEM_RELEASE);
    }
    // The labels with hints are among the tools: the reading works.
    size_t withHints = 0;
    for (const ControlRow& row : kControls) {
        if (!row.showHint) continue;
        ++withHints;
        const HWND labelWithHint = Control(std::string(row.name));
        Expect(std::find(tools.begin(), tools.end(), labelWithHint) != tools.end(),
               std::string(row.name) + " is no tool of the hints' pop-up");
    }
    Expect(std::find(tools.begin(), tools.end(), control) == tools.end(),
           name + " has a hint: it is a tool of the hints' pop-up");
    Info(std::to_string(tools.size()) + " controls have hints, " + std::to_string(withHints) +
         " of them those that show one; " + name + " is not among them");
}

} // namespace pivek::winprobe
