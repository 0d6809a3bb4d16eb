// The probe's commands on what a screen reader reads (MSAA) and hears: the
// names, roles and descriptions, the result lines' new names and the
// announcement after a pause in typing.
#include "probe.h"

#include <oleacc.h>

#include <algorithm>
#include <functional>
#include <set>

#include "description.h"
#include "userinput.h"

namespace pivek::winprobe {

namespace {

struct AccessibleReading {
    // Stays 0 when the role cannot be read or comes as a string instead of a number.
    long role;
    std::wstring name;
    std::wstring description;
};

// Takes over the BSTR and frees it, so the caller must not use it again. Null gives an empty text.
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
    // OBJID_CLIENT asks for the control's own content, not its frame. Without an object Expect
    // throws Failure, which LiveRegionChanged has to catch.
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
    // TakeText has freed the first string; the null keeps a call that succeeds without a text from
    // passing the old pointer on.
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
    // The system words the role in its own language, so RoleText adds the number as the part that
    // stays the same. If the call fails, the zeroed buffer gives an empty text.
    wchar_t text[64] = {};
    GetRoleTextW(DWORD(role), text, 64);
    return Narrow(text) + " (" + std::to_string(role) + ")";
}

// Controls that announced a new name since the probe began to listen.
std::set<HWND> announcedNames;

// Runs while the probe fetches its own messages, because the hook is out of context. The set
// therefore needs no lock, but nothing arrives as long as no messages are fetched.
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
    // Compared later with the whole text: a shorter one means that the announcement came in the
    // middle of the typing.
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
    // The system calls this function, so a Failure must not leave it. Its message goes into the
    // name instead, where the comparison with the expected text brings it to light.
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
        // Asked after the messages are handled and before the deadline is looked at, so what came
        // in the last pass still counts. A timeout of 0 therefore gives at least one full pass,
        // which AnnouncementAfterTyping uses to empty the queue.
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

} // namespace

void Probe::Accessible()
{
    NeedWindow();
    int failures = 0;
    // Counts a wrong control and goes on, so the output lists the other readings too before the
    // final Expect fails.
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
            // An edit box must be read by its accessible name, not by what it holds, and the hint
            // of its caption serves as the description.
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
        // A label with both gets the colour's words, then ". ", then the hint; with one of them it
        // gets that alone.
        if (row.showHint && !HintOf(row).empty()) {
            description += (description.empty() ? "" : ". ") + HintOf(row);
        }
        // The name read must be the text the window shows at this moment. An empty one is refused
        // first, since empty shown and empty read would agree without proving anything.
        const std::wstring text = TextOf(control);
        Expect(!text.empty(), name + " shows no text");
        check(name, ReadAccessible(control), ROLE_SYSTEM_STATICTEXT, text, Widen(description));
    }
    Expect(failures == 0, std::to_string(failures) + " controls read wrongly");
}

void Probe::Listen()
{
    NeedWindow();
    // A second call keeps the hook and takes a new starting point.
    if (listening_ == nullptr) {
        listening_ = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
                                     NameChanged, process_.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
        Expect(listening_ != nullptr, "cannot listen to pivek's announcements");
    }
    // What was announced before now has come: pivek raised it before it
    // answers the next message.
    Settle();
    // Hands over the old events first; without this they would reach the set after it is cleared
    // and count as new.
    Pump();
    announcedNames.clear();
    resultsWhenListening_.clear();
    for (ResultLabel id : kAllResultLabels) {
        // Stored in the order of kAllResultLabels; Announced looks the texts up by Index.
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
    // WaitFor sleeps without handling messages, so the condition has to pump, or no event would
    // reach NameChanged. With no changed line it holds at once, and the Expect on changed below
    // reports that.
    const auto allAnnounced = [&] {
        Pump();
        return std::all_of(changedLines.begin(), changedLines.end(),
                           [](const auto& line) { return announcedNames.count(line.second) != 0; });
    };
    // A timeout is no error yet: the loop below names each line that stayed silent.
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
    // Ends the command on a system that has the notification call, since the hook below hears live
    // regions and not notifications.
    Expect(!notifications, "the probe hears live regions only: this system has notifications");
    if (hearingLiveRegions_ == nullptr) {
        hearingLiveRegions_ =
            SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                            LiveRegionChanged, process_.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
        Expect(hearingLiveRegions_ != nullptr, "cannot listen to live regions of pivek");
    }
    const HWND edit = TabTo(name);
    // Delivers events still waiting from earlier, so that clearing the list removes them and the
    // count of one announcement per burst holds.
    PumpUntil([] { return false; }, 0);
    liveRegionChanges.clear();
    typedInto = edit;
    // One burst: the keys follow each other far quicker than the pause.
    for (wchar_t character : text) TypeCharacter(character);
    WaitForEditText(edit, text);
    // Follows the box through each state it had: for "45" first "4", then "45".
    for (size_t n = 1; n <= text.size(); ++n) Changed(name, text.substr(0, n));
    Expect(mirror_.Error().empty(), "the text typed ends in an error: " + mirror_.Error());
    CompareResults();

    Expect(PumpUntil([] { return !liveRegionChanges.empty(); }, 60000),
           "no announcement within 60 s of typing " + Narrow(text));
    const auto line = [this](ResultLabel id) {
        // Needs a label that has a colour. Its text and the colour's words are joined by a comma
        // and closed with a full stop.
        return mirror_.Label(id) + ", " + std::string(ColourWords(*mirror_.Colour(id))) + ".";
    };
    std::string expected = line(ResultLabel::reichweite);
    // An empty leistung label must be left out of the announcement; reichweite is expected in each
    // case.
    if (!mirror_.Label(ResultLabel::leistung).empty()) {
        expected += " " + line(ResultLabel::leistung);
    }
    const LiveRegionChange& heard = liveRegionChanges.front();
    typedInto = nullptr;
    // Printed before the checks, so the output shows what was heard even when one of them throws.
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

} // namespace pivek::winprobe
