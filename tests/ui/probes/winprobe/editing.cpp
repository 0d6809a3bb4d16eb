// The probe's commands that type, paste, cut, undo, click and Tab through
// the edit boxes as a user does.
#include "probe.h"

#include <algorithm>
#include <cstring>

#include "description.h"
#include "userinput.h"

namespace pivek::winprobe {

void Probe::CheckFocus(const std::string& name)
{
    const HWND edit = Control(name);
    // The focus moves in pivek's own time after a key, so it is polled; the selection is read only
    // once the focus is there.
    Expect(WaitFor([&] { return FocusedControl() == edit; }),
           name + " has not the focus (" + Narrow(ClassOf(FocusedControl())) + ")");
    const auto [start, end] = Selection(edit);
    const int length = int(TextOf(edit).size());
    // The whole text must be selected, since the next key or paste is meant to replace it. An
    // empty box passes with 0..0 of 0.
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
        // The check comes before the key, so at most kEditCount Tabs are pressed: a box outside
        // the Tab cycle fails the command instead of looping for ever.
        Expect(presses < kEditCount, "Tab never reaches " + name);
        // Remembered before the key, so that the wait below sees the focus leave. Without that
        // wait the next round could still find the old box focused and press one Tab too many.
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
    // The old text is taken from the mirror before Change overwrites it; Undo looks it up here.
    // Typing "12" over "5" records "5" and then "1".
    before_.emplace_back(name, Widen(mirror_.Edit(id)));
    mirror_.Change(id, Narrow(text));
}

// Types over the selected text, one key at a time; each key is one change.
std::string Probe::Type(const std::string& name, const std::wstring& text)
{
    const HWND edit = TabTo(name);
    // With an empty text the loop below would press nothing; Delete removes the text that TabTo
    // left selected.
    if (text.empty()) {
        Key(VK_DELETE, false);
        Key(VK_DELETE, true);
        WaitForEditText(edit, {});
        Changed(name, {});
    }
    for (size_t n = 1; n <= text.size(); ++n) {
        TypeCharacter(text[n - 1]);
        // The box must show each prefix before the mirror is fed it: for "12" first "1", then
        // "12". So both calculations go through the same sequence of texts.
        WaitForEditText(edit, text.substr(0, n));
        Changed(name, text.substr(0, n));
        Expect(mirror_.Error().empty() || n == text.size(),
               "an error before the last key: the error box would take the rest");
    }
    // After an error the results are not compared here; the answer carries the mirror's message
    // instead.
    if (mirror_.Error().empty()) CompareResults();
    return mirror_.Error().empty() ? "ok" : "ok error " + mirror_.Error();
}

void Probe::SetClipboard(const std::wstring& text)
{
    Expect(OpenClipboard(nullptr), "cannot open the clipboard");
    EmptyClipboard();
    // The terminating zero is copied too, as CF_UNICODETEXT needs it: "12" takes 3 characters, 6
    // bytes.
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    // From here on the system owns the memory, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

std::wstring Probe::Clipboard()
{
    Expect(OpenClipboard(nullptr), "cannot open the clipboard");
    std::wstring text;
    // A clipboard without Unicode text gives an empty string. The handle stays the clipboard's:
    // its text is copied before the clipboard is closed, and it is unlocked but not freed.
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
    // A paste counts as one change with one recalculation, however long the text, where Type makes
    // one for each key.
    Changed(name, text);
    Info("pasted " + std::to_string(text.size()) + " characters, the box holds " +
         std::to_string(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0)));
    if (mirror_.Error().empty()) CompareResults();
    return mirror_.Error().empty() ? "ok" : "ok error " + mirror_.Error();
}

void Probe::Cut(const std::string& name)
{
    // A known other text goes onto the clipboard first: if Ctrl+X copied nothing, the comparison
    // below would find "-" and not a matching text left from before.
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
    // Searched from the newest change backwards, passing over changes of other boxes.
    auto last = std::find_if(before_.rbegin(), before_.rend(),
                             [&name](const auto& change) { return change.first == name; });
    Expect(last != before_.rend(), "no change of " + name + " to undo");
    // A copy, because Changed appends to before_, which can move its elements and leave `last`
    // dangling.
    const std::wstring previous = last->second;
    Foreground();
    const HWND edit = Control(name);
    Expect(FocusedControl() == edit, name + " has not the focus");
    Chord({VK_CONTROL, 'Z'});
    WaitForEditText(edit, previous);
    // The undoing is recorded as a change itself: after "1" became "2" and was undone, a second
    // Undo expects "2" again.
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
    // Six pixels inside the right edge at half height, so past the end of a text shorter than the
    // box: the caret then lands behind the last character. A box from 10 to 30 in height is hit at
    // 20.
    Click({r.right - 6, (r.top + r.bottom) / 2});
    Expect(WaitFor([&] { return FocusedControl() == edit; }), "the click gave no focus");
    // The box may have had the focus before, with its text selected: the
    // click is done when the caret stands at the end with nothing selected.
    const int length = int(TextOf(edit).size());
    const auto placed = [&] {
        const auto [start, end] = Selection(edit);
        return start == end && end == length;
    };
    if (!WaitFor(placed)) {
        const auto [start, end] = Selection(edit);
        Fail("after the click: selected " + std::to_string(start) + ".." + std::to_string(end));
    }
}

void Probe::TabOrder()
{
    Foreground();
    std::vector<HWND> order;
    // kAllEdits gives the expected Tab order; the walk starts at whichever box has the focus.
    for (EditId id : kAllEdits) order.push_back(Control(std::string(EditName(id))));
    const auto here = std::find(order.begin(), order.end(), FocusedControl());
    Expect(here != order.end(), "no edit box has the focus");
    size_t at = size_t(here - order.begin());
    std::string visited = std::string(EditName(kAllEdits[at]));
    for (bool backwards : {false, true}) {
        // One step more than there are boxes, so each direction makes a full round and passes the
        // wrap between last and first, wherever it starts.
        for (int step = 0; step < kEditCount + 1; ++step) {
            // kEditCount is added before the subtraction because `at` is unsigned: with 5 boxes,
            // one step back from 0 is (0 + 5 - 1) % 5 = 4.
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

// Ctrl+A selects the whole text; the text is the same, so nothing is
// recalculated: with an overflowing text, a recalculation would bring up the
// error box again.
void Probe::SelectAll(const std::string& name)
{
    NeedWindow();
    Foreground();
    const HWND edit = Control(name);
    // A click moves the focus here, not Tab: ClickInto ends with nothing selected, whereas Tab
    // would select the text before Ctrl+A is pressed.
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
    // An error box would come up only after the key has been handled, so looking for one before
    // pivek has settled could miss it.
    Settle();
    Expect(AnyBoxes().empty(), "a recalculation after Ctrl+A");
    CompareResults();
}

} // namespace pivek::winprobe
