#include "tripline.h"

#include <algorithm>

#include "calculate.h"
#include "extended.h"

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

} // namespace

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
    line = WithoutCarriageReturn(line);
    for (int i = 0; i < kEditCount; ++i) {
        std::string& text = window.edits[i];
        if (i == kEditCount - 1) {
            text.assign(line);
            line = {};
            break;
        }
        const size_t tab = line.find('\t');
        text.assign(line.substr(0, tab));
        line = tab == std::string_view::npos ? std::string_view{} : line.substr(tab + 1);
    }
}

std::string EvaluateTrip(std::string_view line, MemoryWindow& window, std::string& out)
{
    window.Reset();
    const size_t fields = FieldCount(line);
    if (fields > static_cast<size_t>(kEditCount)) {
        std::string problem = TooManyFields(fields);
        AppendResults(window, problem, out);
        return problem;
    }
    LoadTrip(line, window);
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

} // namespace pivek
