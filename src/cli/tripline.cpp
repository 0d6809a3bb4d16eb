#include "tripline.h"

#include "calculate.h"
#include "floaterror.h"

namespace pivek {

void LoadTrip(std::string_view line, MemoryWindow& window)
{
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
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

void EvaluateTrip(std::string_view line, MemoryWindow& window, std::string& out)
{
    window.Reset();
    LoadTrip(line, window);
    ModelState state;
    const char* error = "";
    try {
        Calculate(state, window);
    } catch (const FloatError& e) {
        error = e.what();
    }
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

} // namespace pivek
