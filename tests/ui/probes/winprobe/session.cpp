// The probe's commands around the program's life: starting or taking over
// pivek, bringing it to the front and closing it.
#include "probe.h"

#include <cwchar>
#include <sstream>

#include "description.h"
#include "userinput.h"
#include "utilstr.h"
#include "win32windowsystem.h"

namespace pivek::winprobe {

HWND Probe::Control(const std::string& name) const
{
    NeedWindow();
    const HWND control = GetDlgItem(form_, IdOf(RowNamed(name)));
    Expect(control != nullptr, "no control with the ID of " + name);
    return control;
}

HWND Probe::FocusedControl() const
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(thread_, &info)) return nullptr;
    return info.hwndFocus;
}

std::pair<int, int> Probe::Selection(HWND edit) const
{
    const auto selection = DWORD(SendMessageW(edit, EM_GETSEL, 0, 0));
    return {LOWORD(selection), HIWORD(selection)};
}

// The program's window in front, to take the keyboard's input.
HWND Probe::Foreground()
{
    NeedWindow();
    const std::vector<HWND> boxes = Boxes();
    const HWND target = boxes.empty() ? form_ : boxes.front();
    if (GetForegroundWindow() != target) SetForegroundWindow(target);
    Expect(WaitFor([target] { return GetForegroundWindow() == target; }),
           "the program's window did not come to the front");
    return target;
}

void Probe::Settle() const
{
    NeedWindow();
    Expect(Ask(form_, WM_NULL).has_value(), "pivek does not answer in " + kDeadlineText);
}

void Probe::WaitForEditText(HWND edit, const std::wstring& text)
{
    if (!WaitFor([&] { return TextOf(edit) == text; })) {
        Fail("edit box shows " + Quote(TextOf(edit)) + ", expected " + Quote(text));
    }
}

std::string Probe::Start(const std::vector<std::string>& words)
{
    Expect(words.size() >= 2, "start EXE [normal|max|min-noactive] [SEPARATOR] [LOCALE]");
    Expect(form_ == nullptr || !Running(), "pivek is still running");
    const std::string show = words.size() > 2 ? words[2] : "normal";
    SetDecimalSeparator(words.size() > 3 ? words[3] : ".");

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (show != "normal") {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = show == "max" ? SW_SHOWMAXIMIZED : SW_SHOWMINNOACTIVE;
    }
    // The program's environment, with the regional settings of LOCALE.
    std::wstring environment;
    if (words.size() > 4) {
        const wchar_t* block = GetEnvironmentStringsW();
        for (const wchar_t* entry = block; *entry != L'\0'; entry += wcslen(entry) + 1) {
            const std::wstring_view e(entry);
            if (e.starts_with(L"LC_") || e.starts_with(L"LANG=")) continue;
            environment.append(e).push_back(L'\0');
        }
        FreeEnvironmentStringsW(const_cast<wchar_t*>(block));
        for (const char* name : {"LC_ALL=", "LANG="}) {
            environment.append(Widen(name + words[4])).push_back(L'\0');
        }
        environment.push_back(L'\0');
    }
    std::wstring commandLine = L"\"" + Widen(words[1]) + L"\"";
    Forget();

    const long long startedNs = UnixNowNs();
    const auto started = Clock::now();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                        environment.empty() ? 0 : CREATE_UNICODE_ENVIRONMENT,
                        environment.empty() ? nullptr : environment.data(), nullptr, &startup,
                        &process_)) {
        Fail("cannot start " + words[1] + ": error " + std::to_string(GetLastError()));
    }
    return Opened(started, show != "min-noactive") + " started_ns=" + std::to_string(startedNs);
}

std::string Probe::Attach(const std::string& separator)
{
    Expect(form_ == nullptr || !Running(), "pivek is still running");
    SetDecimalSeparator(separator);
    Forget();
    const auto started = Clock::now();
    HWND form = nullptr;
    WaitFor([&] {
        form = FindWindowW(win32window::kFormClass, nullptr);
        return form != nullptr;
    });
    Expect(form != nullptr, "no window of pivek after " + kDeadlineText);
    process_.dwProcessId = ProcessOf(form);
    process_.hProcess =
        OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_.dwProcessId);
    Expect(process_.hProcess != nullptr, "cannot watch pivek's process");
    return Opened(started, true);
}

std::string Probe::Opened(Clock::time_point started, bool activated)
{
    HWND form = nullptr;
    WaitFor([&] {
        const std::vector<HWND> forms =
            TopLevelWindows(process_.dwProcessId, win32window::kFormClass);
        if (forms.empty()) return false;
        form = forms.front();
        return true;
    });
    Expect(form != nullptr, "no window of pivek after " + kDeadlineText);
    const double windowMs = MsSince(started);
    form_ = form;
    thread_ = GetWindowThreadProcessId(form_, nullptr);
    std::ostringstream out;
    out << "ok pid=" << process_.dwProcessId << " window_ms=" << int(windowMs);
    if (activated) {
        // The first activation runs the first recalculation.
        mirror_.Run();
        const HWND range = Control(std::string(LabelName(ResultLabel::reichweite)));
        const std::wstring expected = Widen(mirror_.Label(ResultLabel::reichweite));
        Expect(WaitFor([&] { return TextOf(range) == expected; }),
               "no results: the range line shows " + Quote(TextOf(range)));
        out << " results_ms=" << int(MsSince(started));
    }
    RECT client{};
    GetClientRect(form_, &client);
    MapWindowPoints(form_, nullptr, reinterpret_cast<POINT*>(&client), 2);
    out << " client=" << client.left << ',' << client.top;
    return out.str();
}

void Probe::Activate()
{
    NeedWindow();
    ShowWindow(form_, SW_RESTORE);
    Foreground();
    // The first activation runs the first recalculation.
    mirror_.Run();
    const HWND range = Control(std::string(LabelName(ResultLabel::reichweite)));
    const std::wstring expected = Widen(mirror_.Label(ResultLabel::reichweite));
    Expect(WaitFor([&] { return TextOf(range) == expected; }),
           "no results after activation: " + Quote(TextOf(range)));
    CompareResults();
}

// A close that failed: the program is ended all the same, so that the
// checks after this one start from a closed window, then the failure is
// reported.
void Probe::EndAfterFailure(const std::string& why)
{
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, kDeadlineMs);
    form_ = nullptr;
    Fail(why);
}

std::string Probe::Close(const std::string& how)
{
    NeedWindow();
    const auto started = Clock::now();
    if (how == "alt-f4") {
        Foreground();
        Chord({VK_MENU, VK_F4});
    } else if (how == "system-menu") {
        // What the system menu's Close command sends.
        PostMessageW(form_, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (how == "button") {
        Foreground();
        // The close button: where the frame answers HTCLOSE on the title bar.
        RECT r;
        GetWindowRect(form_, &r);
        const int y = r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
        std::optional<POINT> button;
        for (int x = r.right - 1; x > r.left && !button; --x) {
            if (SendMessageW(form_, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) button = {x, y};
        }
        Expect(button.has_value(), "no close button on the title bar");
        // Pressed, the button follows the mouse until it is let go; the
        // window closes if the last place it saw the mouse was on the
        // button. On a busy virtual display an old report of where the mouse
        // was can reach the window in between, and the click closes nothing;
        // and the window's taking of the mouse does not always show to
        // another process. So each press is let go once the window's thread
        // has answered a message sent after it (it is then back at its
        // messages, in the button's own loop or in the program's), and the
        // click is over when the window has let the mouse go and its thread
        // has answered again (the close it sends is done by then); if the
        // window is still there, the click is made again.
        const POINT at{button->x - 3, button->y};
        const auto captured = [this] {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            return GetGUIThreadInfo(thread_, &info) && info.hwndCapture == form_;
        };
        const auto answered = [this] { return IsWindow(form_) && Ask(form_, WM_NULL).has_value(); };
        bool closed = false;
        for (int attempt = 0; attempt < 5 && !closed; ++attempt) {
            if (attempt > 0) Info("the click on the close button closed nothing; clicked again");
            Expect(MoveMouseTo(at), "the mouse does not stay on the close button");
            MouseButton(false);
            answered();
            MouseButton(true);
            WaitFor([&] { return !captured() || !Running(); });
            closed = !answered() || !IsWindow(form_);
        }
        if (!closed) EndAfterFailure("five clicks on the close button did not close the window");
    } else {
        Fail("close alt-f4|system-menu|button");
    }
    if (WaitForSingleObject(process_.hProcess, kDeadlineMs) != WAIT_OBJECT_0) {
        EndAfterFailure("pivek still runs " + kDeadlineText + " after " + how);
    }
    DWORD code = 1;
    GetExitCodeProcess(process_.hProcess, &code);
    Expect(code == 0, "exit code " + std::to_string(code));
    form_ = nullptr;
    return "ok ended " + std::to_string(int(MsSince(started))) + " ms after " + how;
}

} // namespace pivek::winprobe
