// One recalculation with ten arbitrary edit texts, through the in-memory
// window.
//
// Input: one trip line as pivek-calc reads it (the ten texts separated by TAB,
// the last one taking the rest of the line), so that the seed corpus is made
// of ordinary trips.
//
// Checked:
//   - the run ends normally or with a FloatError whose message is one of the
//     three German texts; nothing else is ever thrown;
//   - the model never holds a NaN or an infinity afterwards, failed runs
//     included;
//   - the labels that every successful run writes have their fixed words
//     around well-formed numbers, no label shows a negative zero, a NaN or an
//     infinity, and only the range and power lines carry a colour;
//   - the outcome does not depend on what the window showed before: a run on
//     a freshly opened window and one on a window that has already
//     calculated the start-up texts end the same way with the same model;
//   - pivek-calc's line for the trip holds exactly those label texts, colours
//     and message, on one line of twelve TAB-separated fields; for a line of
//     more than ten fields, the opened window's texts, no colours and the
//     error of too many fields instead;
//   - after any input, typing the start-up texts again brings back exactly the
//     start-up results: a failed run leaves nothing behind that matters, the
//     floating-point mode included.

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "calculate.h"
#include "extended.h"
#include "extendedtesting.h"
#include "floatmode.h"
#include "fuzzcheck.h"
#include "memorywindow.h"
#include "modelstate.h"
#include "pivekform.h" // the labels' names in the messages
#include "tripline.h"
#include "utilstr.h"

using namespace pivek;

namespace {

struct Field {
    const char* name;
    Extended ModelState::*member;
};

// clang-format off
constexpr std::array<Field, 15> kFields{{
    {"E", &ModelState::E},   {"Pn", &ModelState::Pn},       {"m", &ModelState::m},
    {"Fg", &ModelState::Fg}, {"mue", &ModelState::mue},     {"Wh", &ModelState::Wh},
    {"v", &ModelState::v},   {"nstop", &ModelState::nstop}, {"Wa", &ModelState::Wa},
    {"cw", &ModelState::cw}, {"A", &ModelState::A},         {"vw", &ModelState::vw},
    {"Fw", &ModelState::Fw}, {"Fr", &ModelState::Fr},       {"s", &ModelState::s},
}};
// clang-format on

struct Outcome {
    bool failed = false;
    FloatErrorKind kind = FloatErrorKind::Overflow;
    std::string message;
};

std::string_view ExpectedMessage(FloatErrorKind kind)
{
    switch (kind) {
    case FloatErrorKind::Overflow:
        return "Gleitkomma\xC3\xBC"
               "berlauf";
    case FloatErrorKind::InvalidOperation:
        return "Ung\xC3\xBCltige Gleitkommaoperation";
    case FloatErrorKind::DivisionByZero:
        return "Gleitkommadivision durch Null";
    }
    FuzzFail("FloatError of an unknown kind");
}

Outcome Run(ModelState& state, MemoryWindow& window, std::string_view line)
{
    Outcome outcome;
    try {
        Calculate(state, window);
    } catch (const FloatError& e) {
        outcome.failed = true;
        outcome.kind = e.kind();
        outcome.message = e.what();
        if (outcome.message != ExpectedMessage(e.kind())) {
            FuzzFail("FloatError with a message that is not its German text",
                     Quoted(outcome.message) + " for trip " + Quoted(line));
        }
    } catch (const std::exception& e) {
        FuzzFail("Calculate raised something other than a FloatError",
                 e.what() + (" for trip " + Quoted(line)));
    } catch (...) {
        FuzzFail("Calculate raised something other than a std::exception",
                 "for trip " + Quoted(line));
    }
    return outcome;
}

void CheckState(const ModelState& state, std::string_view line, const char* run)
{
    for (const Field& f : kFields) {
        if (!IsFinite(state.*f.member)) {
            FuzzFail(std::string("model field ") + f.name + " is not finite after the " + run +
                         " run",
                     "trip " + Quoted(line));
        }
    }
}

bool SameBits(Extended a, Extended b)
{
    return a == b && SignBit(a) == SignBit(b);
}

bool SameModel(const ModelState& a, const ModelState& b)
{
    for (const Field& f : kFields) {
        if (!SameBits(a.*f.member, b.*f.member)) return false;
    }
    return true;
}

bool ContainsNoCase(std::string_view text, std::string_view word)
{
    if (word.size() > text.size()) return false;
    for (size_t i = 0; i + word.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < word.size() &&
               std::tolower(static_cast<unsigned char>(text[i + k])) == word[k]) {
            ++k;
        }
        if (k == word.size()) return true;
    }
    return false;
}

// `text` must be prefix + a displayed number + suffix.
void CheckFramedNumber(std::string_view text, std::string_view prefix, std::string_view suffix,
                       std::string_view line)
{
    const std::string where = Quoted(text) + " for trip " + Quoted(line);
    if (!text.starts_with(prefix) || !text.ends_with(suffix) ||
        text.size() < prefix.size() + suffix.size()) {
        FuzzFail("label does not have its fixed words", where);
    }
    const std::string_view number =
        text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    NumberText parsed;
    const std::string error = ReadNumberText(number, DecimalSeparator(), parsed);
    if (!error.empty()) FuzzFail("label holds a malformed number: " + error, where);
}

void CheckLabels(const ModelState& state, const MemoryWindow& window, const Outcome& outcome,
                 std::string_view line)
{
    for (ResultLabel id : kAllResultLabels) {
        const std::string& text = window.label(id);
        const std::string where =
            std::string(LabelName(id)) + " = " + Quoted(text) + " for trip " + Quoted(line);
        if (HasNegativeZero(text, DecimalSeparator()))
            FuzzFail("label shows a negative zero", where);
        if (ContainsNoCase(text, "nan") || ContainsNoCase(text, "inf")) {
            FuzzFail("label shows a NaN or an infinity", where);
        }
        if (text.find_first_of("\t\n\r") != std::string::npos)
            FuzzFail("label holds a control character", where);
        if (id != ResultLabel::reichweite && id != ResultLabel::leistung && window.colour(id)) {
            FuzzFail("a label other than the range and power lines got a colour", where);
        }
    }
    if (outcome.failed) return;

    CheckFramedNumber(window.label(ResultLabel::eakku), "E= ", " kJ  (100 %)", line);
    CheckFramedNumber(window.label(ResultLabel::fgewicht), "F= ", " N", line);
    CheckFramedNumber(window.label(ResultLabel::reichweite), "Reichweite: ", " km", line);
    if (state.E > 0) CheckFramedNumber(window.label(ResultLabel::v), "v= ", " m/s", line);
    if (!window.colour(ResultLabel::reichweite))
        FuzzFail("range line without a colour", "trip " + Quoted(line));
    if ((state.Pn > 0) != !window.label(ResultLabel::leistung).empty()) {
        FuzzFail("power line must be written exactly when the rated power is positive",
                 Quoted(window.label(ResultLabel::leistung)) + " for trip " + Quoted(line));
    }
    if (state.Pn > 0 && !window.colour(ResultLabel::leistung)) {
        FuzzFail("power line without a colour", "trip " + Quoted(line));
    }
}

// The TABs of a line plus one, a line end's CR not counted.
size_t FieldsOf(std::string_view line)
{
    if (line.ends_with('\r')) line.remove_suffix(1);
    size_t fields = 1;
    for (char c : line) fields += c == '\t';
    return fields;
}

// pivek-calc's line for the trip must hold what the window shows; a line of
// more than ten fields, the opened window with the error of too many fields.
void CheckTripLine(std::string_view line, const MemoryWindow& window, const Outcome& outcome)
{
    static const MemoryWindow opened;
    std::string out;
    const std::string problem =
        EvaluateTrip(line, TripOptions{.format = WindowNumberFormat()}, out);
    const std::string where = Quoted(out) + " for trip " + Quoted(line);
    if (out.empty() || out.back() != '\n' || out.find('\n') != out.size() - 1) {
        FuzzFail("pivek-calc output is not exactly one line", where);
    }
    std::array<std::string_view, 12> fields;
    std::string_view rest(out.data(), out.size() - 1);
    for (size_t i = 0; i < fields.size(); ++i) {
        const size_t tab = rest.find('\t');
        if ((tab == std::string_view::npos) != (i == fields.size() - 1)) {
            FuzzFail("pivek-calc output does not have twelve fields", where);
        }
        fields[i] = rest.substr(0, tab);
        rest = tab == std::string_view::npos ? std::string_view{} : rest.substr(tab + 1);
    }
    const size_t count = FieldsOf(line);
    const bool isTrip = count <= static_cast<size_t>(kEditCount);
    const std::string tooMany =
        "Zu viele Felder: " + std::to_string(count) + " statt " + std::to_string(kEditCount);
    if (problem != (isTrip ? std::string() : tooMany))
        FuzzFail("pivek-calc names the wrong problem of the line " + Quoted(problem), where);
    const MemoryWindow& shown = isTrip ? window : opened;
    for (ResultLabel id : kAllResultLabels) {
        if (fields[Index(id)] != shown.label(id)) {
            FuzzFail("pivek-calc output differs from the window in " + std::string(LabelName(id)),
                     where);
        }
    }
    int i = kResultLabelCount;
    for (ResultLabel id : {ResultLabel::reichweite, ResultLabel::leistung}) {
        const auto colour = isTrip ? window.colour(id) : std::nullopt;
        if (fields[i++] != (colour ? ColourName(*colour) : std::string_view("-"))) {
            FuzzFail("pivek-calc output differs from the window in a colour", where);
        }
    }
    const std::string_view error =
        !isTrip ? std::string_view(tooMany)
                : (outcome.failed ? std::string_view(outcome.message) : std::string_view());
    if (fields[11] != error) FuzzFail("pivek-calc output has the wrong error message", where);
}

// The window after its first recalculation with the start-up texts.
struct Opened {
    ModelState state;
    MemoryWindow window;
};

const Opened& OpenedWindow()
{
    static const Opened opened = [] {
        Opened o;
        const Outcome first = Run(o.state, o.window, "(start-up texts)");
        if (first.failed) FuzzFail("the start-up texts fail to calculate", first.message);
        return o;
    }();
    return opened;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetExtendedFloatMode(); // as the programs do at start
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const Opened& opened = OpenedWindow();

    // A window that has never calculated.
    ModelState fresh;
    MemoryWindow freshWindow;
    LoadTrip(line, freshWindow);
    const Outcome a = Run(fresh, freshWindow, line);
    CheckState(fresh, line, "first");
    CheckLabels(fresh, freshWindow, a, line);
    CheckTripLine(line, freshWindow, a);

    // The same texts typed into the window that shows the start-up results.
    ModelState state = opened.state;
    MemoryWindow window = opened.window;
    LoadTrip(line, window);
    const Outcome b = Run(state, window, line);
    CheckState(state, line, "second");
    if (a.failed != b.failed || (a.failed && a.kind != b.kind)) {
        FuzzFail("the outcome depends on the results shown before", "trip " + Quoted(line));
    }
    if (!a.failed) {
        if (!SameModel(fresh, state))
            FuzzFail("the model depends on the results shown before", "trip " + Quoted(line));
        for (ResultLabel id : {ResultLabel::eakku, ResultLabel::fgewicht, ResultLabel::reichweite,
                               ResultLabel::leistung}) {
            if (window.label(id) != freshWindow.label(id)) {
                FuzzFail("label " + std::string(LabelName(id)) +
                             " depends on the results shown before",
                         "trip " + Quoted(line));
            }
        }
        if (window.colour(ResultLabel::reichweite) != freshWindow.colour(ResultLabel::reichweite)) {
            FuzzFail("the range colour depends on the results shown before",
                     "trip " + Quoted(line));
        }
    }

    if (!IsExtendedFloatMode())
        FuzzFail("the floating-point mode changed", "after trip " + Quoted(line));

    // Back to the start-up texts: the start-up results again, to the last bit.
    for (EditId id : kAllEdits) window.edit(id).assign(InitialEditText(id));
    const Outcome again = Run(state, window, line);
    if (again.failed || !SameModel(state, opened.state) || window.labels != opened.window.labels ||
        window.colours != opened.window.colours) {
        FuzzFail("the start-up texts no longer give the start-up results",
                 "after trip " + Quoted(line));
    }
    return 0;
}
