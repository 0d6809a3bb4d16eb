#include "tripline.h"

#include <algorithm>
#include <stdexcept>

#include "calculate.h"
#include "extended.h"
#include "linereader.h"

namespace pivek {

namespace {

std::string_view WithoutCarriageReturn(std::string_view line)
{
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

void AppendResults(const MemoryWindow& window, std::string_view error, std::string& out)
{
    for (ResultLabel id : kAllResultLabels) {
        out += window.label(id);
        out += '\t';
    }
    for (ResultLabel id : {ResultLabel::reichweite, ResultLabel::leistung}) {
        const auto colour = window.colour(id);
        out += colour ? ColourName(*colour) : std::string_view("-");
        out += '\t';
    }
    out += error;
    out += '\n';
}

// The texts of a line in the order of the window's rows, as views: a trailing
// '\r' dropped, TAB between them, missing ones empty, the tenth to the end.
template <typename Put> void SplitTrip(std::string_view line, Put put)
{
    line = WithoutCarriageReturn(line);
    for (int i = 0; i < kEditCount; ++i) {
        if (i == kEditCount - 1) {
            put(i, line);
            break;
        }
        const size_t tab = line.find('\t');
        put(i, line.substr(0, tab));
        line = tab == std::string_view::npos ? std::string_view{} : line.substr(tab + 1);
    }
}

// Texts at least this long are copied in pieces of this size, each given
// back to the system once copied.
constexpr size_t kReleasePiece = size_t{1} << 20;

template <typename Window, typename Load>
std::string Evaluate(std::string_view line, Window& window, std::string& out, Load load)
{
    window.Reset();
    const size_t fields = FieldCount(line);
    if (fields > static_cast<size_t>(kEditCount)) {
        std::string problem = TooManyFields(fields);
        AppendResults(window, problem, out);
        return problem;
    }
    load();
    ModelState state;
    const char* error = "";
    try {
        Calculate(state, window);
    } catch (const FloatError& e) {
        error = e.what();
    }
    AppendResults(window, error, out);
    return {};
}

} // namespace

void TripWindow::Load(std::string_view line)
{
    SplitTrip(line, [this](int i, std::string_view text) { texts_[i] = text; });
    taken_.fill(false);
}

std::string TripWindow::EditText(EditId edit)
{
    const int i = Index(edit);
    if (taken_[i]) {
        throw std::logic_error("the calculation asked twice for the text of box " +
                               std::to_string(i + 1));
    }
    taken_[i] = true;
    const std::string_view text = texts_[i];
    if (!releaseCopied_ || text.size() < 2 * kReleasePiece) return std::string(text);
    std::string copy;
    copy.reserve(text.size());
    for (size_t at = 0; at < text.size(); at += kReleasePiece) {
        const std::string_view piece = text.substr(at, kReleasePiece);
        copy.append(piece);
        ReleaseCopiedBytes(piece);
    }
    return copy;
}

size_t FieldCount(std::string_view line)
{
    line = WithoutCarriageReturn(line);
    return static_cast<size_t>(std::count(line.begin(), line.end(), '\t')) + 1;
}

std::string TooManyFields(size_t fields)
{
    return "Zu viele Felder: " + std::to_string(fields) + " statt " + std::to_string(kEditCount);
}

void LoadTrip(std::string_view line, MemoryWindow& window)
{
    SplitTrip(line, [&window](int i, std::string_view text) { window.edits[i].assign(text); });
}

std::string EvaluateTrip(std::string_view line, MemoryWindow& window, std::string& out)
{
    return Evaluate(line, window, out, [&] { LoadTrip(line, window); });
}

std::string EvaluateTrip(std::string_view line, TripWindow& window, std::string& out)
{
    return Evaluate(line, window, out, [&] { window.Load(line); });
}

void AppendUnanswered(std::string_view error, std::string& out)
{
    static const MemoryWindow opened;
    AppendResults(opened, error, out);
}

} // namespace pivek
