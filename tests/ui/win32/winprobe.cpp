// Drives pivek.exe from outside, as a user and the system would, and reads
// back what its window shows from the window's own controls. It runs in the
// same Wine desktop as the program (wine_window_test.sh), reads commands
// from standard input, one a line, and answers each with lines of
// information and a last line that starts with "ok" or "FAIL".
//
// It keeps the calculation on an in-memory window that is fed every change
// it makes to the window, so that it knows what each label must show after
// each keystroke, what an interrupted run leaves and which error follows.
//
// Commands (NAME is a control's name, "Edit_kmh"; texts have no blanks):
//   start EXE [normal|max|min-noactive] [SEPARATOR] [LOCALE]
//                           start pivek, wait for its window (and for its
//                           first results unless minimised without focus)
//   attach [SEPARATOR]      take over a pivek started by other means
//   window normal|max|min   title, frame, state, place and size, colours
//   controls [initial]      every control: class, place, size, text, font
//   results                 the nine result texts as the calculation has them
//   placeholders            the result labels still hold their first texts
//   focus NAME              this edit box has the focus, its text all selected
//   type NAME TEXT          Tab to the box and type TEXT over its text
//   empty NAME              Tab to the box and delete its text
//   paste NAME TEXT         Tab to the box and paste TEXT over its text
//   paste-long NAME COUNT   paste a number of COUNT characters
//   cut NAME                Tab to the box and cut its text
//   undo NAME               undo the box's last change with Ctrl+Z
//   click NAME              click into the box: caret placed, nothing selected
//   taborder                Tab and Shift+Tab through all boxes, both ways
//   errorbox TITLE          the error box: its title, text, icon, button
//   close-box               Return closes it, the window goes on
//   no-recalculation        minimising, restoring, switching to another
//                           program and back recalculate nothing
//   activate                restore the window and give it the focus
//   hint NAME               rest the mouse on a control: its hint shows (and
//                           stays until the mouse moves)
//   no-hint NAME            the control has no hint: the hints' pop-up knows
//                           no tool for it
//   scroll                  a small window: scroll bars that reach every control
//   close alt-f4|system-menu|button   close the window; the program ends
//   resources EXE PNG       icon, version and manifest of EXE; writes the
//                           256-pixel icon image to PNG
//   accessible              what a screen reader reads (MSAA): the window a
//                           dialog named by its title, every box named by
//                           its caption and unit and described by its hint,
//                           every label static text named by its text
//   listen                  from now on, note which controls announce a new
//                           name (EVENT_OBJECT_NAMECHANGE)
//   announced               every result line whose text changed since
//                           `listen` announced its new name
//   announcement NAME TEXT  Tab to the box and type TEXT over its text in one
//                           burst: once the typing pauses, the window has
//                           the range and power lines read out with their
//                           colours in words, once, as a screen reader gets
//                           it (a live region's change, where the system has
//                           no UI Automation notifications, as Wine has not)
//   select-all NAME         Ctrl+A in the box: its text all selected, nothing
//                           recalculated
//   long-line               the longest result line (1 000 characters or
//                           more) scrolled into view at its end; prints
//                           "visible NAME x y w h" of what shows of it
//   no-scroll-bars          the window at its full size has no scroll bar
//                           (the area they reach shrinks with the controls)
//   other-box               a message box of another program (neither pivek
//                           nor the probe) shows: prints "title TEXT",
//                           "text TEXT" and "button ID TEXT" of each button
//   press-other-box ID      presses that box's button ID; the box goes
//   unclipped DPI           on a screen of DPI dots per inch (the probe's
//                           own, whose fonts are pivek's), every label is as
//                           wide and high as the letters of its text
//   geometry                "outer x y w h" and "rect NAME x y w h" of every
//                           control, for comparing two windows
//   density-change DPI      the system's message that the window moved to a
//                           screen of DPI dots per inch, with a suggested
//                           rectangle scaled from the present one
//   quit
//
// A wait for something that the program must do (come up, show a text,
// announce, end) lasts until it has happened, or fails after kDeadlineMs; a
// check that something does not happen (no error box, no recalculation)
// first waits until pivek has handled everything that was sent to it before
// (Settle), never for a fixed time.

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "calculate.h"
#include "canvas.h"
#include "extended.h"
#include "labeltext.h"
#include "memorywindow.h"
#include "pivekform.h"
#include "pivekversion.h"
#include "utilstr.h"
#include "widetext.h"
#include "win32windowsystem.h"

using namespace pivek;
using win32window::Canvas;
using win32window::Narrow;
using win32window::Widen;

namespace {

// A failed check: ends the command with "FAIL" and the message.
struct Failure {
    std::string message;
};

[[noreturn]] void Fail(const std::string& message)
{
    throw Failure{message};
}

void Expect(bool condition, const std::string& message)
{
    if (!condition) Fail(message);
}

void Info(const std::string& line)
{
    std::cout << line << '\n' << std::flush;
}

std::string Quote(const std::wstring& text)
{
    return "'" + Narrow(text) + "'";
}

using Clock = std::chrono::steady_clock;

// How long the probe waits at most for what must come. A wait ends as soon as
// it has come; the deadline only ends a wait for something that never comes,
// and holds on a machine many times slower than an idle one.
constexpr int kDeadlineMs = 120000;
const std::string kDeadlineText = std::to_string(kDeadlineMs / 1000) + " s";

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Polls `done` every few milliseconds until it holds or `timeoutMs` passes.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = kDeadlineMs)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (done()) return true;
        if (Clock::now() > end) return false;
        Sleep(2);
    }
}

// Nanoseconds since 1970 on the system clock, as Linux tools count them.
long long UnixNowNs()
{
    FILETIME time;
    GetSystemTimePreciseAsFileTime(&time);
    const long long ticks =
        (static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return (ticks - 116444736000000000LL) * 100;
}

std::string RectText(const RECT& r)
{
    std::ostringstream out;
    out << r.left << ' ' << r.top << ' ' << r.right - r.left << ' ' << r.bottom - r.top;
    return out.str();
}

// The window's described bounds as RectText writes a rectangle.
std::string DescribedBoundsText()
{
    std::ostringstream out;
    out << kFormBounds.left << ' ' << kFormBounds.top << ' ' << kFormBounds.width << ' '
        << kFormBounds.height;
    return out.str();
}

std::string RgbText(COLORREF c)
{
    std::ostringstream out;
    out << int(GetRValue(c)) << ',' << int(GetGValue(c)) << ',' << int(GetBValue(c));
    return out.str();
}

// ---- another process's windows -------------------------------------------------

// Sends a message to another program's window and waits for its answer: a
// program that is busy for a while (not hung: a loaded machine slows it down)
// answers when it comes back to its messages.
std::optional<DWORD_PTR> Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kDeadlineMs, &answer)) {
        return std::nullopt;
    }
    return answer;
}

// A window's text by WM_GETTEXT, answered by the window itself.
std::wstring TextOf(HWND window)
{
    const std::optional<DWORD_PTR> length = Ask(window, WM_GETTEXTLENGTH);
    if (!length) Fail("no answer to WM_GETTEXTLENGTH in " + kDeadlineText);
    std::wstring text(*length + 1, L'\0');
    const std::optional<DWORD_PTR> copied =
        Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    if (!copied) Fail("no answer to WM_GETTEXT in " + kDeadlineText);
    text.resize(*copied);
    return text;
}

std::wstring ClassOf(HWND window)
{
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

// The visible top-level windows of a process with a class name; with
// `hiddenToo`, the hidden ones as well.
std::vector<HWND> TopLevelWindows(DWORD process, const wchar_t* className, bool hiddenToo = false)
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
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

// A control's rectangle in its parent's client area.
RECT ClientRectOf(HWND control)
{
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// ---- what a screen reader reads ---------------------------------------------------

struct AccessibleReading {
    long role;
    std::wstring name;
    std::wstring description;
};

std::wstring TakeText(BSTR text)
{
    std::wstring result = text != nullptr ? std::wstring(text, SysStringLen(text)) : L"";
    SysFreeString(text);
    return result;
}

// The window's accessible object as Narrator, NVDA or JAWS get it.
AccessibleReading ReadAccessible(HWND window)
{
    IAccessible* object = nullptr;
    const HRESULT got = AccessibleObjectFromWindow(
        window, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&object));
    Expect(SUCCEEDED(got) && object != nullptr,
           "no accessible object: error " + std::to_string(long(got)));
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    AccessibleReading reading{0, {}, {}};
    BSTR text = nullptr;
    if (SUCCEEDED(object->get_accName(self, &text))) reading.name = TakeText(text);
    text = nullptr;
    if (SUCCEEDED(object->get_accDescription(self, &text))) reading.description = TakeText(text);
    VARIANT role{};
    VariantInit(&role);
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) reading.role = role.lVal;
    VariantClear(&role);
    object->Release();
    return reading;
}

std::string RoleText(long role)
{
    wchar_t text[64] = {};
    GetRoleTextW(DWORD(role), text, 64);
    return Narrow(text) + " (" + std::to_string(role) + ")";
}

// Controls that announced a new name since the probe began to listen.
std::set<HWND> announcedNames;

void CALLBACK NameChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (object == OBJID_CLIENT && child == CHILDID_SELF) announcedNames.insert(window);
}

// The window's announcements as a screen reader gets them from a live
// region's change: the control's accessible name and role then, and the
// text of the box the user typed into at that moment.
struct LiveRegionChange {
    HWND control;
    AccessibleReading read;
    std::wstring box;
};
std::vector<LiveRegionChange> liveRegionChanges;
HWND typedInto = nullptr;

#ifndef EVENT_OBJECT_LIVEREGIONCHANGED
#define EVENT_OBJECT_LIVEREGIONCHANGED 0x8019
#endif

void CALLBACK LiveRegionChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD,
                                DWORD)
{
    if (object != OBJID_CLIENT || child != CHILDID_SELF) return;
    LiveRegionChange change{window, {}, {}};
    try {
        change.read = ReadAccessible(window);
        if (typedInto != nullptr) change.box = TextOf(typedInto);
    } catch (const Failure& failure) {
        change.read.name = Widen("(unreadable: " + failure.message + ")");
    }
    liveRegionChanges.push_back(change);
}

// Handles the probe's own messages (the announcements among them) until
// `done` holds or `timeoutMs` passes.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        if (done()) return true;
        if (Clock::now() > end) return false;
        Sleep(5);
    }
}

// Handles the probe's own messages that have come (the announcements among
// them).
void Pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// ---- the user's keyboard and mouse ---------------------------------------------

void Key(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = WORD(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

// Presses the keys in order and lets them go in reverse order.
void Chord(std::initializer_list<WORD> keys)
{
    for (WORD key : keys) Key(key, false);
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) Key(*key, true);
}

void TypeCharacter(wchar_t character)
{
    INPUT input[2] = {};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wScan = character;
    input[0].ki.dwFlags = KEYEVENTF_UNICODE;
    input[1] = input[0];
    input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

void MoveMouse(POINT screen)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = LONG((screen.x * 65536LL + 32768) / GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = LONG((screen.y * 65536LL + 32768) / GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

// Presses or lets go of the left mouse button.
void MouseButton(bool up)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &input, sizeof input);
}

bool CursorAt(POINT screen)
{
    POINT cursor{};
    return GetCursorPos(&cursor) && cursor.x == screen.x && cursor.y == screen.y;
}

// Moves the mouse and waits until the system has it there: on a virtual
// display a report of where the mouse was before may still come in and move
// it back; the wait outlasts that.
bool MoveMouseTo(POINT screen)
{
    MoveMouse(screen);
    return WaitFor([screen] { return CursorAt(screen); });
}

void Click(POINT screen)
{
    MoveMouseTo(screen);
    INPUT input[2] = {};
    input[0].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].type = INPUT_MOUSE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, input, sizeof(INPUT));
}

POINT Centre(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// ---- the window's description --------------------------------------------------

const ControlRow& RowNamed(const std::string& name)
{
    for (const ControlRow& row : kControls) {
        if (row.name == name) return row;
    }
    Fail("no control named " + name);
}

// The control IDs count from 1 in the order of the description, which is
// the order the window creates its controls in.
int IdOf(const ControlRow& row)
{
    return int(&row - kControls.data()) + 1;
}

EditId EditNamed(const std::string& name)
{
    const ControlRow& row = RowNamed(name);
    Expect(row.Kind() == ControlKind::Edit, name + " is no edit box");
    return static_cast<EditId>(row.link.index);
}

std::string HintOf(const ControlRow& row)
{
    if (row.link.role == ControlLink::Role::InputLabel) {
        return std::string(CaptionOf(static_cast<EditId>(row.link.index)).hint);
    }
    for (const LabelHint& hint : kFurtherHints) {
        if (hint.label == row.link) return std::string(hint.hint);
    }
    return {};
}

// ---- the calculation on the in-memory window -------------------------------------

class Mirror {
  public:
    void Reset()
    {
        window_.Reset();
        state_ = ModelState{};
        error_.clear();
    }
    // The box's new text after a change by the user: one recalculation.
    void Change(EditId id, const std::string& text)
    {
        window_.edit(id) = text;
        Run();
    }
    void Run()
    {
        error_.clear();
        try {
            Calculate(state_, window_);
        } catch (const FloatError& error) {
            error_ = error.what();
        }
    }
    const std::string& Edit(EditId id) { return window_.edit(id); }
    const std::string& Label(ResultLabel id) const { return window_.label(id); }
    std::optional<NamedColour> Colour(ResultLabel id) const { return window_.colour(id); }
    const std::string& Error() const { return error_; }

  private:
    MemoryWindow window_;
    ModelState state_;
    std::string error_;
};

// ---- the probe -------------------------------------------------------------------

class Probe {
  public:
    ~Probe() { Forget(); }

    // Runs a command; returns its last line.
    std::string Run(const std::vector<std::string>& words);

  private:
    // Commands.
    std::string Start(const std::vector<std::string>& words);
    std::string Attach(const std::string& separator);
    // The program's window has come up: waits for its first results unless
    // it opened without the focus.
    std::string Opened(Clock::time_point started, bool activated);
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
    // Waits for the message box of another program.
    HWND FindOtherBox() const;

    // Helpers.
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

std::string Probe::Run(const std::vector<std::string>& words)
{
    const std::string& command = words[0];
    const auto arg = [&words](size_t i) -> const std::string& {
        if (i >= words.size()) Fail("missing argument " + std::to_string(i));
        return words[i];
    };
    if (command == "start") return Start(words);
    if (command == "attach") return Attach(words.size() > 1 ? words[1] : ".");
    if (command == "type") return Type(arg(1), Widen(arg(2)));
    if (command == "empty") return Type(arg(1), {});
    if (command == "paste") return Paste(arg(1), Widen(arg(2)));
    if (command == "paste-long") {
        const int count = std::stoi(arg(2));
        Expect(count >= 1, "paste-long needs a count of at least 1");
        // 5 with as many leading zeros as make up the count.
        return Paste(arg(1), std::wstring(size_t(count - 1), L'0') + L'5');
    }
    if (command == "close") return Close(arg(1));
    if (command == "window") {
        Window(arg(1));
    } else if (command == "controls") {
        Controls(words.size() > 1 && words[1] == "initial");
    } else if (command == "results") {
        Results();
    } else if (command == "placeholders") {
        Placeholders();
    } else if (command == "focus") {
        CheckFocus(arg(1));
    } else if (command == "cut") {
        Cut(arg(1));
    } else if (command == "undo") {
        Undo(arg(1));
    } else if (command == "click") {
        ClickInto(arg(1));
    } else if (command == "taborder") {
        TabOrder();
    } else if (command == "errorbox") {
        ErrorBox(arg(1));
    } else if (command == "close-box") {
        CloseBox();
    } else if (command == "no-recalculation") {
        NoRecalculation();
    } else if (command == "activate") {
        Activate();
    } else if (command == "hint") {
        Hint(arg(1));
    } else if (command == "no-hint") {
        NoHint(arg(1));
    } else if (command == "scroll") {
        ScrollBars();
    } else if (command == "no-scroll-bars") {
        NoScrollBars();
    } else if (command == "resources") {
        Resources(arg(1), arg(2));
    } else if (command == "accessible") {
        Accessible();
    } else if (command == "listen") {
        Listen();
    } else if (command == "announced") {
        Announced();
    } else if (command == "announcement") {
        AnnouncementAfterTyping(arg(1), Widen(arg(2)));
    } else if (command == "select-all") {
        SelectAll(arg(1));
    } else if (command == "long-line") {
        LongLine();
    } else if (command == "geometry") {
        Geometry();
    } else if (command == "density-change") {
        DensityChange(std::stoi(arg(1)));
    } else if (command == "unclipped") {
        Unclipped(std::stoi(arg(1)));
    } else if (command == "other-box") {
        OtherBox();
    } else if (command == "press-other-box") {
        PressOtherBox(std::stoi(arg(1)));
    } else {
        Fail("unknown command " + command);
    }
    return "ok";
}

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

void Probe::CompareResults() const
{
    int failures = 0;
    for (ResultLabel id : kAllResultLabels) {
        const std::string name(LabelName(id));
        const std::wstring shown = TextOf(Control(name));
        if (shown != Widen(mirror_.Label(id))) {
            ++failures;
            Info("bad " + name + ": " + Quote(shown) + ", expected '" + mirror_.Label(id) + "'");
        }
    }
    Expect(failures == 0, std::to_string(failures) + " result lines differ");
}

// The texts of the nine result labels; where the two summary lines stand on
// the screen and the colour they must have.
void Probe::Results()
{
    NeedWindow();
    CompareResults();
    for (ResultLabel id : {ResultLabel::leistung, ResultLabel::reichweite}) {
        const std::string name(LabelName(id));
        RECT r;
        GetWindowRect(Control(name), &r);
        const std::optional<NamedColour> colour = mirror_.Colour(id);
        const COLORREF rgb =
            colour ? RGB(ColourRgb(*colour).red, ColourRgb(*colour).green, ColourRgb(*colour).blue)
                   : GetSysColor(COLOR_BTNFACE);
        Info("line " + name + " " + RectText(r) + " " + RgbText(rgb) + " " +
             (colour ? std::string(ColourName(*colour)) : "-") + " '" + mirror_.Label(id) + "'");
    }
}

void Probe::Placeholders()
{
    NeedWindow();
    for (ResultLabel id : kAllResultLabels) {
        const std::wstring shown = TextOf(Control(std::string(LabelName(id))));
        Expect(shown == Widen(InitialLabelText(id)),
               std::string(LabelName(id)) + " shows " + Quote(shown) + " before any recalculation");
    }
}

void Probe::CheckFocus(const std::string& name)
{
    const HWND edit = Control(name);
    Expect(WaitFor([&] { return FocusedControl() == edit; }),
           name + " has not the focus (" + Narrow(ClassOf(FocusedControl())) + ")");
    const auto [start, end] = Selection(edit);
    const int length = int(TextOf(edit).size());
    Expect(start == 0 && end == length, name + ": selected " + std::to_string(start) + ".." +
                                            std::to_string(end) + " of " + std::to_string(length));
}

HWND Probe::TabTo(const std::string& name)
{
    Foreground();
    const HWND target = Control(name);
    if (FocusedControl() == target) {
        // Entered again by the keyboard: out backwards, then in.
        Chord({VK_SHIFT, VK_TAB});
        Expect(WaitFor([&] { return FocusedControl() != target; }), "Shift+Tab moved no focus");
    }
    for (int presses = 0; FocusedControl() != target; ++presses) {
        Expect(presses < kEditCount, "Tab never reaches " + name);
        const HWND from = FocusedControl();
        Key(VK_TAB, false);
        Key(VK_TAB, true);
        Expect(WaitFor([&] { return FocusedControl() != from; }), "Tab moved no focus");
    }
    CheckFocus(name);
    return target;
}

void Probe::Changed(const std::string& name, const std::wstring& text)
{
    const EditId id = EditNamed(name);
    before_.emplace_back(name, Widen(mirror_.Edit(id)));
    mirror_.Change(id, Narrow(text));
}

// Types over the selected text, one key at a time; each key is one change.
std::string Probe::Type(const std::string& name, const std::wstring& text)
{
    const HWND edit = TabTo(name);
    if (text.empty()) {
        Key(VK_DELETE, false);
        Key(VK_DELETE, true);
        WaitForEditText(edit, {});
        Changed(name, {});
    }
    for (size_t n = 1; n <= text.size(); ++n) {
        TypeCharacter(text[n - 1]);
        WaitForEditText(edit, text.substr(0, n));
        Changed(name, text.substr(0, n));
        Expect(mirror_.Error().empty() || n == text.size(),
               "an error before the last key: the error box would take the rest");
    }
    if (mirror_.Error().empty()) CompareResults();
    return mirror_.Error().empty() ? "ok" : "ok error " + mirror_.Error();
}

void Probe::SetClipboard(const std::wstring& text)
{
    Expect(OpenClipboard(nullptr), "cannot open the clipboard");
    EmptyClipboard();
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

std::wstring Probe::Clipboard()
{
    Expect(OpenClipboard(nullptr), "cannot open the clipboard");
    std::wstring text;
    if (const HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(memory));
        GlobalUnlock(memory);
    }
    CloseClipboard();
    return text;
}

std::string Probe::Paste(const std::string& name, const std::wstring& text)
{
    SetClipboard(text);
    const HWND edit = TabTo(name);
    Chord({VK_CONTROL, 'V'});
    WaitForEditText(edit, text);
    Changed(name, text);
    Info("pasted " + std::to_string(text.size()) + " characters, the box holds " +
         std::to_string(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0)));
    if (mirror_.Error().empty()) CompareResults();
    return mirror_.Error().empty() ? "ok" : "ok error " + mirror_.Error();
}

void Probe::Cut(const std::string& name)
{
    SetClipboard(L"-");
    const HWND edit = TabTo(name);
    const std::wstring old = TextOf(edit);
    Chord({VK_CONTROL, 'X'});
    WaitForEditText(edit, {});
    Changed(name, {});
    Expect(Clipboard() == old, "the clipboard holds " + Quote(Clipboard()));
    CompareResults();
}

void Probe::Undo(const std::string& name)
{
    auto last = std::find_if(before_.rbegin(), before_.rend(),
                             [&name](const auto& change) { return change.first == name; });
    Expect(last != before_.rend(), "no change of " + name + " to undo");
    const std::wstring previous = last->second;
    Foreground();
    const HWND edit = Control(name);
    Expect(FocusedControl() == edit, name + " has not the focus");
    Chord({VK_CONTROL, 'Z'});
    WaitForEditText(edit, previous);
    Changed(name, previous);
    CompareResults();
}

// A click places the caret where it hits; nothing is selected.
void Probe::ClickInto(const std::string& name)
{
    Foreground();
    const HWND edit = Control(name);
    RECT r;
    GetWindowRect(edit, &r);
    Click({r.right - 6, (r.top + r.bottom) / 2});
    Expect(WaitFor([&] { return FocusedControl() == edit; }), "the click gave no focus");
    const auto [start, end] = Selection(edit);
    const int length = int(TextOf(edit).size());
    Expect(start == end && end == length,
           "after the click: selected " + std::to_string(start) + ".." + std::to_string(end));
}

void Probe::TabOrder()
{
    Foreground();
    std::vector<HWND> order;
    for (EditId id : kAllEdits) order.push_back(Control(std::string(EditName(id))));
    const auto here = std::find(order.begin(), order.end(), FocusedControl());
    Expect(here != order.end(), "no edit box has the focus");
    size_t at = size_t(here - order.begin());
    std::string visited = std::string(EditName(kAllEdits[at]));
    for (bool backwards : {false, true}) {
        for (int step = 0; step < kEditCount + 1; ++step) {
            at = backwards ? (at + kEditCount - 1) % kEditCount : (at + 1) % kEditCount;
            const HWND from = FocusedControl();
            if (backwards) {
                Chord({VK_SHIFT, VK_TAB});
            } else {
                Chord({VK_TAB});
            }
            Expect(WaitFor([&] { return FocusedControl() != from; }), "Tab moved no focus");
            CheckFocus(std::string(EditName(kAllEdits[at])));
            visited += (backwards ? " < " : " > ") + std::string(EditName(kAllEdits[at]));
        }
    }
    Info(visited);
    CompareResults();
}

void Probe::ErrorBox(const std::string& title)
{
    NeedWindow();
    Expect(!mirror_.Error().empty(), "no error is due");
    HWND box = nullptr;
    Expect(WaitFor([&] {
               const std::vector<HWND> boxes = Boxes();
               if (boxes.empty()) return false;
               box = boxes.front();
               return true;
           }),
           "no message box");
    Expect(Boxes().size() == 1, "more than one message box");
    const std::wstring shownTitle = TextOf(box);
    Expect(shownTitle == Widen(title), "box title " + Quote(shownTitle));
    Expect(!IsWindowEnabled(form_), "the window takes input while the box is open");
    std::wstring message;
    HWND icon = nullptr;
    HWND ok = nullptr;
    int buttons = 0;
    for (HWND child : Children(box)) {
        const std::wstring className = ClassOf(child);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (_wcsicmp(className.c_str(), L"Static") == 0) {
            if ((style & SS_TYPEMASK) == SS_ICON) {
                icon = child;
            } else if (!TextOf(child).empty()) {
                message = TextOf(child);
            }
        } else if (_wcsicmp(className.c_str(), L"Button") == 0 && IsWindowVisible(child)) {
            ++buttons;
            if (GetDlgCtrlID(child) == IDOK) ok = child;
        }
    }
    const std::wstring expected = Widen(mirror_.Error() + ".");
    Expect(message == expected, "box text " + Quote(message) + ", expected " + Quote(expected));
    Expect(icon != nullptr && SendMessageW(icon, STM_GETICON, 0, 0) != 0, "the box has no icon");
    Expect(ok != nullptr && buttons == 1, "the box has not exactly one button, OK");
    RECT r;
    GetWindowRect(icon, &r);
    Info("box " + Narrow(shownTitle) + " '" + Narrow(message) + "' button '" + Narrow(TextOf(ok)) +
         "'");
    Info("icon " + RectText(r));
}

// Return closes the error box; the window goes on with what the interrupted
// run left, and closing the box recalculates nothing: a recalculation with
// the same texts would bring up the box again.
void Probe::CloseBox()
{
    NeedWindow();
    const std::vector<HWND> boxes = Boxes();
    Expect(boxes.size() == 1, "not one message box");
    const HWND box = boxes.front();
    if (GetForegroundWindow() != box) SetForegroundWindow(box);
    Expect(WaitFor([box] { return GetForegroundWindow() == box; }), "the box is not in front");
    Key(VK_RETURN, false);
    Key(VK_RETURN, true);
    Expect(WaitFor([box] { return !IsWindow(box); }), "Return did not close the box");
    Expect(Running(), "pivek ended with the box");
    Settle();
    Expect(AnyBoxes().empty(), "a box came up again after the first was closed");
    Expect(IsWindowEnabled(form_), "the window takes no input after the box");
    CompareResults();
}

// Events that give the same window the focus again: none recalculates.
// While a box's text overflows, a recalculation would bring up the error box.
void Probe::NoRecalculation()
{
    NeedWindow();
    Expect(!mirror_.Error().empty(), "set a text that overflows first");
    const auto noBox = [this](const std::string& after) {
        Settle();
        Expect(AnyBoxes().empty(), "a recalculation after " + after);
        CompareResults();
    };
    // A recalculation would keep the command from ending: its error box
    // waits for the user.
    Expect(Ask(form_, WM_SYSCOMMAND, SC_MINIMIZE).has_value(),
           "minimising did not end in " + kDeadlineText);
    Expect(WaitFor([this] { return IsIconic(form_) != FALSE; }), "not minimised");
    noBox("minimising");
    Expect(Ask(form_, WM_SYSCOMMAND, SC_RESTORE).has_value(),
           "restoring did not end in " + kDeadlineText);
    Expect(WaitFor([this] { return !IsIconic(form_); }), "not restored");
    Foreground();
    noBox("restoring");

    // Another program's window takes the focus, then the window again.
    const HWND other = CreateWindowExW(0, L"STATIC", L"another program", WS_POPUP | WS_VISIBLE, 10,
                                       10, 120, 40, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    Expect(WaitFor([other] { return GetForegroundWindow() == other; }),
           "no other program in front");
    noBox("switching to another program");
    Foreground();
    DestroyWindow(other);
    noBox("switching back");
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
        // Pressed, the button follows the mouse until it is let go: as a
        // user does, the probe lets go once the window has taken the mouse,
        // with the mouse still on the button. A press that the virtual
        // display moved elsewhere (an old report of where the mouse was) is
        // let go and made again.
        const POINT at{button->x - 3, button->y};
        const auto captured = [this] {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            return GetGUIThreadInfo(thread_, &info) && info.hwndCapture == form_;
        };
        bool pressed = false;
        for (int attempt = 0; attempt < 3 && !pressed; ++attempt) {
            Expect(MoveMouseTo(at), "the mouse does not stay on the close button");
            MouseButton(false);
            WaitFor([&] { return captured() || !CursorAt(at); });
            pressed = captured() && CursorAt(at);
            MouseButton(true);
            if (!pressed) {
                Info("the press left the close button; pressed again");
                WaitFor([&] { return !captured(); });
            }
        }
        Expect(pressed, "the close button did not take the pressed mouse");
    } else {
        Fail("close alt-f4|system-menu|button");
    }
    Expect(WaitForSingleObject(process_.hProcess, kDeadlineMs) == WAIT_OBJECT_0,
           "pivek still runs " + kDeadlineText + " after " + how);
    DWORD code = 1;
    GetExitCodeProcess(process_.hProcess, &code);
    Expect(code == 0, "exit code " + std::to_string(code));
    form_ = nullptr;
    return "ok ended " + std::to_string(int(MsSince(started))) + " ms after " + how;
}

// ---- what a screen reader reads -----------------------------------------------------

void Probe::Accessible()
{
    NeedWindow();
    int failures = 0;
    const auto check = [&failures](const std::string& what, const AccessibleReading& got, long role,
                                   const std::wstring& name, const std::wstring& description) {
        std::string problem;
        if (got.role != role) problem += " role " + RoleText(got.role);
        if (got.name != name) problem += " name " + Quote(got.name);
        if (got.description != description) problem += " description " + Quote(got.description);
        Info((problem.empty() ? "read " : "bad ") + what + ": " + RoleText(got.role) + " " +
             Quote(got.name) + " " + Quote(got.description) + problem);
        if (!problem.empty()) ++failures;
    };
    check("window", ReadAccessible(form_), ROLE_SYSTEM_DIALOG, Widen(kFormTitle), L"");
    for (const ControlRow& row : kControls) {
        const HWND control = Control(std::string(row.name));
        const std::string name(row.name);
        if (row.Kind() == ControlKind::Edit) {
            const auto id = static_cast<EditId>(row.link.index);
            check(name, ReadAccessible(control), ROLE_SYSTEM_TEXT, Widen(AccessibleEditName(id)),
                  Widen(CaptionOf(id).hint));
            continue;
        }
        // A label: its text; its colour in words where it has one, then its
        // hint where it shows one.
        std::string description;
        if (row.link.role == ControlLink::Role::Result) {
            if (const auto colour = mirror_.Colour(static_cast<ResultLabel>(row.link.index))) {
                description = ColourWords(*colour);
            }
        }
        if (row.showHint && !HintOf(row).empty()) {
            description += (description.empty() ? "" : ". ") + HintOf(row);
        }
        const std::wstring text = TextOf(control);
        Expect(!text.empty(), name + " shows no text");
        check(name, ReadAccessible(control), ROLE_SYSTEM_STATICTEXT, text, Widen(description));
    }
    Expect(failures == 0, std::to_string(failures) + " controls read wrongly");
}

void Probe::Listen()
{
    NeedWindow();
    if (listening_ == nullptr) {
        listening_ = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
                                     NameChanged, process_.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
        Expect(listening_ != nullptr, "cannot listen to pivek's announcements");
    }
    // What was announced before now has come: pivek raised it before it
    // answers the next message.
    Settle();
    Pump();
    announcedNames.clear();
    resultsWhenListening_.clear();
    for (ResultLabel id : kAllResultLabels) {
        resultsWhenListening_.push_back(TextOf(Control(std::string(LabelName(id)))));
    }
}

void Probe::Announced()
{
    NeedWindow();
    Expect(listening_ != nullptr, "listen first");
    // The result lines whose text has changed since, each until it has been
    // announced (or the deadline has passed).
    std::vector<std::pair<std::string, HWND>> changedLines;
    for (ResultLabel id : kAllResultLabels) {
        const std::string name(LabelName(id));
        const HWND label = Control(name);
        if (TextOf(label) != resultsWhenListening_[size_t(Index(id))]) {
            changedLines.emplace_back(name, label);
        }
    }
    const auto allAnnounced = [&] {
        Pump();
        return std::all_of(changedLines.begin(), changedLines.end(),
                           [](const auto& line) { return announcedNames.count(line.second) != 0; });
    };
    WaitFor(allAnnounced);
    const int changed = int(changedLines.size());
    int silent = 0;
    for (const auto& [name, label] : changedLines) {
        if (announcedNames.count(label) == 0) {
            ++silent;
            Info("silent " + name);
        } else {
            Info("announced " + name);
        }
    }
    Expect(changed > 0, "no result line changed since listening began");
    Expect(silent == 0, std::to_string(silent) + " of " + std::to_string(changed) +
                            " changed result lines announced nothing");
}

void Probe::AnnouncementAfterTyping(const std::string& name, const std::wstring& text)
{
    NeedWindow();
    Expect(!text.empty(), "announcement needs a text to type");
    // What the system offers: UI Automation's notifications or not.
    const HMODULE uia = LoadLibraryW(L"UIAutomationCore.dll");
    const bool notifications =
        uia != nullptr && GetProcAddress(uia, "UiaRaiseNotificationEvent") != nullptr;
    Info(std::string("UI Automation notifications: ") +
         (notifications ? "available" : "not in this system"));
    Expect(!notifications, "the probe hears live regions only: this system has notifications");
    if (hearingLiveRegions_ == nullptr) {
        hearingLiveRegions_ =
            SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                            LiveRegionChanged, process_.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
        Expect(hearingLiveRegions_ != nullptr, "cannot listen to live regions of pivek");
    }
    const HWND edit = TabTo(name);
    PumpUntil([] { return false; }, 0);
    liveRegionChanges.clear();
    typedInto = edit;
    // One burst: the keys follow each other far quicker than the pause.
    for (wchar_t character : text) TypeCharacter(character);
    WaitForEditText(edit, text);
    for (size_t n = 1; n <= text.size(); ++n) Changed(name, text.substr(0, n));
    Expect(mirror_.Error().empty(), "the text typed ends in an error: " + mirror_.Error());
    CompareResults();

    Expect(PumpUntil([] { return !liveRegionChanges.empty(); }, 60000),
           "no announcement within 60 s of typing " + Narrow(text));
    const auto line = [this](ResultLabel id) {
        return mirror_.Label(id) + ", " + std::string(ColourWords(*mirror_.Colour(id))) + ".";
    };
    std::string expected = line(ResultLabel::reichweite);
    if (!mirror_.Label(ResultLabel::leistung).empty()) {
        expected += " " + line(ResultLabel::leistung);
    }
    const LiveRegionChange& heard = liveRegionChanges.front();
    typedInto = nullptr;
    Info("announced by " + Narrow(ClassOf(heard.control)) + " (" +
         (IsWindowVisible(heard.control) ? "visible" : "hidden") + ", parent " +
         (GetParent(heard.control) == form_ ? "the window" : "another") +
         "): " + RoleText(heard.read.role) + " " + Quote(heard.read.name));
    Expect(liveRegionChanges.size() == 1,
           std::to_string(liveRegionChanges.size()) + " announcements for one burst of typing");
    Expect(heard.box == text,
           "announced while the box held " + Quote(heard.box) + ", before the typing ended");
    Expect(heard.read.name == Widen(expected),
           "announced " + Quote(heard.read.name) + ", expected '" + expected + "'");
    Expect(heard.read.role == ROLE_SYSTEM_STATICTEXT,
           "the announcing control is " + RoleText(heard.read.role));
    Expect(GetParent(heard.control) == form_, "the announcing control is not the window's");
    Expect(TextOf(heard.control) == heard.read.name, "the announcing control shows another text");
}

// Ctrl+A selects the whole text; the text is the same, so nothing is
// recalculated: with an overflowing text, a recalculation would bring up the
// error box again.
void Probe::SelectAll(const std::string& name)
{
    NeedWindow();
    Foreground();
    const HWND edit = Control(name);
    if (FocusedControl() != edit) {
        SetForegroundWindow(form_);
        ClickInto(name);
    }
    Expect(WaitFor([&] { return FocusedControl() == edit; }), name + " has no focus");
    const int length = int(TextOf(edit).size());
    Chord({VK_CONTROL, 'A'});
    Expect(WaitFor([&] { return Selection(edit) == std::pair(0, length); }),
           "Ctrl+A selected " + std::to_string(Selection(edit).first) + ".." +
               std::to_string(Selection(edit).second));
    Settle();
    Expect(AnyBoxes().empty(), "a recalculation after Ctrl+A");
    CompareResults();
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

// A label's text as the label draws it, in `font`, in black on white from the
// top left corner of a canvas: the rectangle of the pixels its letters cover.
RECT InkOf(const std::wstring& text, HFONT font)
{
    TEXTMETRICW metrics{};
    int width = 0;
    {
        const Canvas probe(1, 1);
        const HGDIOBJ old = SelectObject(probe.Dc(), font);
        GetTextMetricsW(probe.Dc(), &metrics);
        SIZE size{};
        GetTextExtentPoint32W(probe.Dc(), text.c_str(), int(text.size()), &size);
        width = int(size.cx);
        SelectObject(probe.Dc(), old);
    }
    // Room around the text for whatever reaches beyond its cell.
    const int margin = 2 * int(metrics.tmHeight) + 8;
    const Canvas canvas(width + 2 * margin, int(metrics.tmHeight) + 2 * margin);
    canvas.Clear();
    const HGDIOBJ old = SelectObject(canvas.Dc(), font);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    SetTextColor(canvas.Dc(), RGB(0, 0, 0));
    SetTextAlign(canvas.Dc(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
    SetViewportOrgEx(canvas.Dc(), margin, margin, nullptr);
    win32window::LabelText(canvas.Dc(), text).Draw(canvas.Dc(), -margin, canvas.Width());
    SelectObject(canvas.Dc(), old);
    RECT ink{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (canvas.At(x, y) == 0xFFFFFF) continue;
            ink.left = std::min<LONG>(ink.left, x - margin);
            ink.top = std::min<LONG>(ink.top, y - margin);
            ink.right = std::max<LONG>(ink.right, x - margin + 1);
            ink.bottom = std::max<LONG>(ink.bottom, y - margin + 1);
        }
    }
    if (ink.left > ink.right) return {0, 0, 0, 0}; // nothing drawn: blanks
    return ink;
}

// How many pixels of a label on the screen differ from its text drawn as the
// label draws it, in `font`, in the window's text colour on its background.
int DifferencesOnScreen(HWND label, const std::wstring& text, HFONT font)
{
    RECT r;
    GetWindowRect(label, &r);
    const Canvas shown(r.right - r.left, r.bottom - r.top);
    const Canvas drawn(shown.Width(), shown.Height());
    const HDC screen = GetDC(nullptr);
    BitBlt(shown.Dc(), 0, 0, shown.Width(), shown.Height(), screen, r.left, r.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    SetDCBrushColor(drawn.Dc(), GetSysColor(COLOR_BTNFACE));
    const RECT all{0, 0, drawn.Width(), drawn.Height()};
    FillRect(drawn.Dc(), &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    const HGDIOBJ old = SelectObject(drawn.Dc(), font);
    SetBkMode(drawn.Dc(), TRANSPARENT);
    SetTextColor(drawn.Dc(), GetSysColor(COLOR_WINDOWTEXT));
    SetTextAlign(drawn.Dc(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
    win32window::LabelText(drawn.Dc(), text).Draw(drawn.Dc(), 0, drawn.Width());
    SelectObject(drawn.Dc(), old);
    int differences = 0;
    for (int y = 0; y < shown.Height(); ++y) {
        for (int x = 0; x < shown.Width(); ++x) differences += shown.At(x, y) != drawn.At(x, y);
    }
    return differences;
}

// Every label holds the letters of its text: drawn in the label's font on a
// screen of this density (the window font, the summary lines' font scaled as
// the layout is) as the label draws it, the pixels that they cover lie inside
// the label. And what the screen shows of each label in view that has the
// window's colours is exactly that drawing: the probe draws as pivek does.
void Probe::Unclipped(int dpi)
{
    NeedWindow();
    const HDC screen = GetDC(nullptr);
    const int probeDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    Expect(probeDpi == dpi, "the probe runs at " + std::to_string(probeDpi) + " dpi, not " +
                                std::to_string(dpi) + ": its fonts are not pivek's");
    const double density = dpi / double(USER_DEFAULT_SCREEN_DPI);
    const FontStyle windowFont = LayoutScale::ScreenFont(kWindowFont, density);
    const HFONT window = win32window::CreateWindowFont(windowFont);
    int line = 0;
    {
        const Canvas canvas(1, 1);
        const HGDIOBJ old = SelectObject(canvas.Dc(), window);
        TEXTMETRICW metrics{};
        GetTextMetricsW(canvas.Dc(), &metrics);
        line = int(metrics.tmHeight);
        SelectObject(canvas.Dc(), old);
    }
    const LayoutScale scale =
        density == 1.0 ? LayoutScale() : LayoutScale(density, kLayoutLineHeight, line);
    const HFONT summary = win32window::CreateWindowFont(scale.Scale(kSummaryFont));
    RECT client{};
    GetClientRect(form_, &client);
    MapWindowPoints(form_, nullptr, reinterpret_cast<POINT*>(&client), 2);
    int failures = 0;
    int checked = 0;
    std::vector<std::tuple<std::string, HWND, std::wstring>> onScreen;
    for (const ControlRow& row : kControls) {
        if (row.Kind() == ControlKind::Edit) continue;
        const std::string name(row.name);
        const HWND label = Control(name);
        const std::wstring text = TextOf(label);
        const RECT r = ClientRectOf(label);
        const HFONT font = row.font == FontRole::Summary ? summary : window;
        const RECT ink = InkOf(text, font);
        const LONG width = r.right - r.left;
        const LONG height = r.bottom - r.top;
        ++checked;
        if (ink.left < 0 || ink.top < 0 || ink.right > width || ink.bottom > height) {
            ++failures;
            Info("clipped " + name + " " + Quote(text) + ": its letters take " + RectText(ink) +
                 ", the label is " + std::to_string(width) + " x " + std::to_string(height));
        }
        RECT onTheScreen;
        GetWindowRect(label, &onTheScreen);
        RECT seen;
        IntersectRect(&seen, &onTheScreen, &client);
        if (row.link.role != ControlLink::Role::Result && EqualRect(&seen, &onTheScreen)) {
            onScreen.emplace_back(name, label, text);
        }
    }
    // What the screen shows, once pivek has painted it, with no hint over it.
    MoveMouse({5, 5});
    Expect(
        WaitFor([this] { return TopLevelWindows(process_.dwProcessId, TOOLTIPS_CLASSW).empty(); }),
        "a hint stays over the window");
    std::vector<int> differences(onScreen.size());
    WaitFor([&] {
        for (size_t i = 0; i < onScreen.size(); ++i) {
            const auto& [name, label, text] = onScreen[i];
            differences[i] = DifferencesOnScreen(label, text, window);
        }
        return std::all_of(differences.begin(), differences.end(), [](int d) { return d == 0; });
    });
    for (size_t i = 0; i < onScreen.size(); ++i) {
        if (differences[i] == 0) continue;
        const auto& [name, label, text] = onScreen[i];
        ++failures;
        Info("on the screen " + name + " " + Quote(text) + " shows " +
             std::to_string(differences[i]) + " pixels other than its text drawn whole");
    }
    DeleteObject(summary);
    DeleteObject(window);
    Expect(failures == 0, std::to_string(failures) + " of " + std::to_string(checked) +
                              " labels cut letters off at " + std::to_string(dpi) + " dpi");
    Info(std::to_string(checked) + " labels hold their letters at " + std::to_string(dpi) +
         " dpi (window font " + std::to_string(windowFont.pixelHeight) + " pixels), " +
         std::to_string(onScreen.size()) + " of them in view as drawn");
}

// ---- another program's message box ------------------------------------------------

HWND Probe::FindOtherBox() const
{
    HWND found = nullptr;
    const DWORD pivek = process_.dwProcessId;
    WaitFor([&] {
        struct Search {
            DWORD pivek;
            HWND found;
        } search{pivek, nullptr};
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto& s = *reinterpret_cast<Search*>(data);
                const DWORD process = ProcessOf(window);
                if (process != s.pivek && process != GetCurrentProcessId() &&
                    IsWindowVisible(window) && ClassOf(window) == L"#32770") {
                    s.found = window;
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
        if (_wcsicmp(className.c_str(), L"Static") == 0 && !TextOf(child).empty()) {
            Info("text " + Narrow(TextOf(child)));
        } else if (_wcsicmp(className.c_str(), L"Button") == 0) {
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
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    Expect(WaitFor([box] { return !IsWindow(box); }),
           "the box stays after its button " + std::to_string(id));
}

// ---- the program file's resources --------------------------------------------------

#pragma pack(push, 2)
struct IconDirectoryEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
struct IconDirectory {
    WORD reserved, type, count;
    IconDirectoryEntry entries[1];
};
#pragma pack(pop)

std::string_view ResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    const HRSRC info = FindResourceW(module, name, type);
    if (info == nullptr) return {};
    const HGLOBAL data = LoadResource(module, info);
    return {static_cast<const char*>(LockResource(data)), SizeofResource(module, info)};
}

void Probe::Resources(const std::string& exe, const std::string& png)
{
    const HMODULE module = LoadLibraryExW(
        Widen(exe).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    Expect(module != nullptr, "cannot open " + exe);
    const std::string_view group = ResourceBytes(module, L"MAINICON", RT_GROUP_ICON);
    Expect(!group.empty(), "no icon MAINICON");
    const auto* directory = reinterpret_cast<const IconDirectory*>(group.data());
    std::string sizes;
    for (int i = 0; i < directory->count; ++i) {
        const IconDirectoryEntry& entry = directory->entries[i];
        const int size = entry.width == 0 ? 256 : entry.width;
        const std::string_view image = ResourceBytes(module, MAKEINTRESOURCEW(entry.id), RT_ICON);
        Expect(entry.bitCount == 32, "icon image " + std::to_string(size) + " is not 32-bit");
        if (size == 256) {
            Expect(image.starts_with("\x89PNG\r\n\x1a\n"), "the 256-pixel image is no PNG");
            std::ofstream(png, std::ios::binary).write(image.data(), std::streamsize(image.size()));
        } else {
            const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
            Expect(header->biSize == sizeof(BITMAPINFOHEADER) && header->biBitCount == 32 &&
                       header->biWidth == size,
                   "icon image " + std::to_string(size) + " is no 32-bit bitmap");
        }
        sizes += (sizes.empty() ? "" : " ") + std::to_string(size);
    }
    Expect(sizes == "256 48 32 24 16", "icon images " + sizes);
    Info("icon MAINICON: " + sizes);

    const std::string_view manifest = ResourceBytes(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
    Expect(manifest.find("PerMonitorV2") != std::string_view::npos &&
               manifest.find("Microsoft.Windows.Common-Controls") != std::string_view::npos,
           "the manifest asks for no per-monitor awareness or common controls");
    FreeLibrary(module);

    const std::wstring file = Widen(exe);
    DWORD ignored = 0;
    std::vector<char> version(GetFileVersionInfoSizeW(file.c_str(), &ignored));
    Expect(!version.empty() &&
               GetFileVersionInfoW(file.c_str(), 0, DWORD(version.size()), version.data()),
           "no version resource");
    const auto value = [&version](const wchar_t* name) {
        wchar_t* text = nullptr;
        UINT length = 0;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040704B0\\") + name;
        if (!VerQueryValueW(version.data(), path.c_str(), reinterpret_cast<void**>(&text),
                            &length) ||
            text == nullptr) {
            return std::wstring();
        }
        return std::wstring(text);
    };
    Expect(value(L"ProductName") == L"Pivek", "product name " + Quote(value(L"ProductName")));
    Expect(value(L"ProductVersion") == Widen(PIVEK_VERSION),
           "product version " + Quote(value(L"ProductVersion")));
    Expect(!value(L"FileDescription").empty(), "no file description");
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    Expect(VerQueryValueW(version.data(), L"\\", reinterpret_cast<void**>(&fixed), &length),
           "no fixed version");
    Expect(HIWORD(fixed->dwFileVersionMS) == PIVEK_VERSION_MAJOR &&
               LOWORD(fixed->dwFileVersionMS) == PIVEK_VERSION_MINOR &&
               HIWORD(fixed->dwFileVersionLS) == PIVEK_VERSION_PATCH,
           "file version differs from " PIVEK_VERSION);
    Info("version: " + Narrow(value(L"ProductName")) + " " + Narrow(value(L"ProductVersion")) +
         ", " + Narrow(value(L"FileDescription")) + ", " + Narrow(value(L"CompanyName")));
}

std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

} // namespace

int main()
{
    // A single-threaded apartment: the accessible objects come from another
    // process through COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Probe probe;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        if (words[0] == "quit") break;
        try {
            Info(probe.Run(words));
        } catch (const Failure& failure) {
            Info("FAIL " + words[0] + ": " + failure.message);
        } catch (const std::exception& error) {
            Info("FAIL " + words[0] + ": " + error.what());
        }
    }
    return 0;
}
