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
// A wait for something that the program must do (come up, show a text,
// announce, end) lasts until it has happened, or fails after kDeadlineMs; a
// check that something does not happen (no error box, no recalculation)
// first waits until pivek has handled everything that was sent to it before
// (Settle), never for a fixed time.
#include <windows.h>

#include <objbase.h>

#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "probe.h"

using namespace pivek::winprobe;

namespace {

// A command's words, the command's name first; an argument that is not
// there fails the command.
class Arguments {
  public:
    explicit Arguments(const std::vector<std::string>& words) : words_(words) {}
    const std::string& operator[](size_t i) const
    {
        if (i >= words_.size()) Fail("missing argument " + std::to_string(i));
        return words_[i];
    }
    const std::string& Or(size_t i, const std::string& otherwise) const
    {
        return i < words_.size() ? words_[i] : otherwise;
    }
    const std::vector<std::string>& All() const { return words_; }

  private:
    const std::vector<std::string>& words_;
};

struct Command {
    std::string_view name;
    // Runs the command; returns its last line.
    std::string (*run)(Probe& probe, const Arguments& a);
};

const std::string kOk = "ok";

// The commands (NAME is a control's name, "Edit_kmh"; texts have no blanks).
const Command kCommands[] = {
    // start EXE [normal|max|min-noactive] [SEPARATOR] [LOCALE]: start pivek,
    // wait for its window (and for its first results unless minimised
    // without focus)
    {"start", [](Probe& p, const Arguments& a) { return p.Start(a.All()); }},
    // attach [SEPARATOR]: take over a pivek started by other means
    {"attach", [](Probe& p, const Arguments& a) { return p.Attach(a.Or(1, ".")); }},
    // window normal|max|min: title, frame, state, place and size, colours
    {"window", [](Probe& p, const Arguments& a) { return p.Window(a[1]), kOk; }},
    // controls [initial]: every control: class, place, size, text, font
    {"controls",
     [](Probe& p, const Arguments& a) { return p.Controls(a.Or(1, "") == "initial"), kOk; }},
    // results: the nine result texts as the calculation has them
    {"results", [](Probe& p, const Arguments&) { return p.Results(), kOk; }},
    // placeholders: the result labels still hold their first texts
    {"placeholders", [](Probe& p, const Arguments&) { return p.Placeholders(), kOk; }},
    // focus NAME: this edit box has the focus, its text all selected
    {"focus", [](Probe& p, const Arguments& a) { return p.CheckFocus(a[1]), kOk; }},
    // type NAME TEXT: Tab to the box and type TEXT over its text
    {"type", [](Probe& p, const Arguments& a) { return p.Type(a[1], Widen(a[2])); }},
    // empty NAME: Tab to the box and delete its text
    {"empty", [](Probe& p, const Arguments& a) { return p.Type(a[1], {}); }},
    // paste NAME TEXT: Tab to the box and paste TEXT over its text
    {"paste", [](Probe& p, const Arguments& a) { return p.Paste(a[1], Widen(a[2])); }},
    // paste-long NAME COUNT: paste a number of COUNT characters, 5 with as
    // many leading zeros as make up the count
    {"paste-long",
     [](Probe& p, const Arguments& a) {
         const int count = std::stoi(a[2]);
         Expect(count >= 1, "paste-long needs a count of at least 1");
         return p.Paste(a[1], std::wstring(size_t(count - 1), L'0') + L'5');
     }},
    // cut NAME: Tab to the box and cut its text
    {"cut", [](Probe& p, const Arguments& a) { return p.Cut(a[1]), kOk; }},
    // undo NAME: undo the box's last change with Ctrl+Z
    {"undo", [](Probe& p, const Arguments& a) { return p.Undo(a[1]), kOk; }},
    // click NAME: click into the box: caret placed, nothing selected
    {"click", [](Probe& p, const Arguments& a) { return p.ClickInto(a[1]), kOk; }},
    // taborder: Tab and Shift+Tab through all boxes, both ways
    {"taborder", [](Probe& p, const Arguments&) { return p.TabOrder(), kOk; }},
    // errorbox TITLE: the error box: its title, text, icon, button
    {"errorbox", [](Probe& p, const Arguments& a) { return p.ErrorBox(a[1]), kOk; }},
    // close-box: Return closes it, the window goes on
    {"close-box", [](Probe& p, const Arguments&) { return p.CloseBox(), kOk; }},
    // no-recalculation: minimising, restoring, switching to another program
    // and back recalculate nothing
    {"no-recalculation", [](Probe& p, const Arguments&) { return p.NoRecalculation(), kOk; }},
    // activate: restore the window and give it the focus
    {"activate", [](Probe& p, const Arguments&) { return p.Activate(), kOk; }},
    // hint NAME: rest the mouse on a control: its hint shows (and stays until
    // the mouse moves)
    {"hint", [](Probe& p, const Arguments& a) { return p.Hint(a[1]), kOk; }},
    // no-hint NAME: the control has no hint: the hints' pop-up knows no tool
    // for it
    {"no-hint", [](Probe& p, const Arguments& a) { return p.NoHint(a[1]), kOk; }},
    // scroll: a small window: scroll bars that reach every control
    {"scroll", [](Probe& p, const Arguments&) { return p.ScrollBars(), kOk; }},
    // no-scroll-bars: the window at its full size has no scroll bar (the
    // area they reach shrinks with the controls)
    {"no-scroll-bars", [](Probe& p, const Arguments&) { return p.NoScrollBars(), kOk; }},
    // close alt-f4|system-menu|button: close the window; the program ends
    {"close", [](Probe& p, const Arguments& a) { return p.Close(a[1]); }},
    // resources EXE PNG: icon, version and manifest of EXE; writes the
    // 256-pixel icon image to PNG
    {"resources", [](Probe& p, const Arguments& a) { return p.Resources(a[1], a[2]), kOk; }},
    // accessible: what a screen reader reads (MSAA): the window a dialog
    // named by its title, every box named by its caption and unit and
    // described by its hint, every label static text named by its text
    {"accessible", [](Probe& p, const Arguments&) { return p.Accessible(), kOk; }},
    // listen: from now on, note which controls announce a new name
    // (EVENT_OBJECT_NAMECHANGE)
    {"listen", [](Probe& p, const Arguments&) { return p.Listen(), kOk; }},
    // announced: every result line whose text changed since `listen`
    // announced its new name
    {"announced", [](Probe& p, const Arguments&) { return p.Announced(), kOk; }},
    // announcement NAME TEXT: Tab to the box and type TEXT over its text in
    // one burst: once the typing pauses, the window has the range and power
    // lines read out with their colours in words, once, as a screen reader
    // gets it (a live region's change, where the system has no UI Automation
    // notifications, as Wine has not)
    {"announcement",
     [](Probe& p,
        const Arguments& a) { return p.AnnouncementAfterTyping(a[1], Widen(a[2])), kOk; }},
    // select-all NAME: Ctrl+A in the box: its text all selected, nothing
    // recalculated
    {"select-all", [](Probe& p, const Arguments& a) { return p.SelectAll(a[1]), kOk; }},
    // long-line: the longest result line (1 000 characters or more) scrolled
    // into view at its end; prints "visible NAME x y w h" of what shows of it
    {"long-line", [](Probe& p, const Arguments&) { return p.LongLine(), kOk; }},
    // geometry: "outer x y w h" and "rect NAME x y w h" of every control, for
    // comparing two windows
    {"geometry", [](Probe& p, const Arguments&) { return p.Geometry(), kOk; }},
    // density-change DPI: the system's message that the window moved to a
    // screen of DPI dots per inch, with a suggested rectangle scaled from the
    // present one
    {"density-change",
     [](Probe& p, const Arguments& a) { return p.DensityChange(std::stoi(a[1])), kOk; }},
    // unclipped DPI: on a screen of DPI dots per inch (the probe's own, whose
    // fonts are pivek's), every label is as wide and high as the letters of
    // its text
    {"unclipped", [](Probe& p, const Arguments& a) { return p.Unclipped(std::stoi(a[1])), kOk; }},
    // other-box: a message box of another program (neither pivek nor the
    // probe) shows: prints "title TEXT", "text TEXT" and "button ID TEXT" of
    // each button
    {"other-box", [](Probe& p, const Arguments&) { return p.OtherBox(), kOk; }},
    // press-other-box ID: presses that box's button ID; the box goes
    {"press-other-box",
     [](Probe& p, const Arguments& a) { return p.PressOtherBox(std::stoi(a[1])), kOk; }},
};

// Runs the command that the line's first word names; returns its last line.
std::string Run(Probe& probe, const std::vector<std::string>& words)
{
    for (const Command& command : kCommands) {
        if (command.name == words[0]) return command.run(probe, Arguments(words));
    }
    Fail("unknown command " + words[0]);
}

std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

} // namespace

// Reads commands until "quit" or the end of the input.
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
            Info(Run(probe, words));
        } catch (const Failure& failure) {
            Info("FAIL " + words[0] + ": " + failure.message);
        } catch (const std::exception& error) {
            Info("FAIL " + words[0] + ": " + error.what());
        }
    }
    return 0;
}
