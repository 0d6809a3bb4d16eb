// The probe's hold on one running pivek: its process and window, and the
// calculation that the probe mirrors. Each command is one method; the files
// beside this one implement them by what they probe.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "checks.h"
#include "mirror.h"
#include "otherwindows.h"

namespace pivek::winprobe {

class Probe {
  public:
    ~Probe() { Forget(); }

    // The commands (see the table in winprobe.cpp).
    std::string Start(const std::vector<std::string>& words);
    std::string Attach(const std::string& separator);
    void Window(const std::string& state);
    void Controls(bool initial);
    void Results();
    void Placeholders();
    void CheckFocus(const std::string& name);
    std::string Type(const std::string& name, const std::wstring& text);
    std::string Paste(const std::string& name, const std::wstring& text);
    void Cut(const std::string& name);
    void Undo(const std::string& name);
    void ClickInto(const std::string& name);
    void TabOrder();
    void ErrorBox(const std::string& title);
    void CloseBox();
    void NoRecalculation();
    void Activate();
    void Hint(const std::string& name);
    void NoHint(const std::string& name);
    void ScrollBars();
    void NoScrollBars();
    std::string Close(const std::string& how);
    void Resources(const std::string& exe, const std::string& png);
    void Accessible();
    void Listen();
    void Announced();
    void AnnouncementAfterTyping(const std::string& name, const std::wstring& text);
    void SelectAll(const std::string& name);
    void LongLine();
    void Geometry();
    void DensityChange(int dpi);
    void Unclipped(int dpi);
    void OtherBox();
    void PressOtherBox(int id);

  private:
    // The program's window has come up: waits for its first results unless
    // it opened without the focus.
    std::string Opened(Clock::time_point started, bool activated);
    // Waits for the message box of another program.
    HWND FindOtherBox() const;
    // Lets go of the last program started; the calculation starts afresh.
    void Forget()
    {
        if (process_.hProcess != nullptr) CloseHandle(process_.hProcess);
        if (process_.hThread != nullptr) CloseHandle(process_.hThread);
        process_ = {};
        form_ = nullptr;
        mirror_.Reset();
        before_.clear();
    }
    void NeedWindow() const { Expect(form_ != nullptr, "pivek is not running"); }
    // Waits until pivek's window has handled everything that was sent to it
    // before: a message sent to it is answered only when its thread is back
    // at its messages, after whatever the messages before started (a
    // recalculation, an error box and its own message loop).
    void Settle() const;
    // pivek's message boxes, shown or about to be shown.
    std::vector<HWND> AnyBoxes() const
    {
        return TopLevelWindows(process_.dwProcessId, L"#32770", true);
    }
    HWND Control(const std::string& name) const;
    HWND Foreground();
    HWND FocusedControl() const;
    std::pair<int, int> Selection(HWND edit) const;
    void WaitForEditText(HWND edit, const std::wstring& text);
    // Tabs from the focused box to the named one; its text is then selected.
    HWND TabTo(const std::string& name);
    // The text of the named box is now `text`: the change the user made.
    void Changed(const std::string& name, const std::wstring& text);
    void CompareResults() const;
    void SetClipboard(const std::wstring& text);
    std::wstring Clipboard();
    bool Running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }
    [[noreturn]] void EndAfterFailure(const std::string& why);
    std::vector<HWND> Boxes() const { return TopLevelWindows(process_.dwProcessId, L"#32770"); }

    PROCESS_INFORMATION process_{};
    HWND form_ = nullptr;
    DWORD thread_ = 0;
    Mirror mirror_;
    // What each box held before its last change, for undoing it.
    std::vector<std::pair<std::string, std::wstring>> before_;
    // The listening for announcements, and the result lines' texts then.
    HWINEVENTHOOK listening_ = nullptr;
    std::vector<std::wstring> resultsWhenListening_;
    HWINEVENTHOOK hearingLiveRegions_ = nullptr;
};

} // namespace pivek::winprobe
