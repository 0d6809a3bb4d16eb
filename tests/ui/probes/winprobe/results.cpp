// The probe's commands on what the calculation shows: the result lines,
// the error box, and the events that must not recalculate.
#include "probe.h"

#include <cwchar>

#include "pivekform.h"
#include "userinput.h"

namespace pivek::winprobe {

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

} // namespace pivek::winprobe
