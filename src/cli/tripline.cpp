#include "tripline.h"

#include <algorithm>

#include "evaluate.h"
#include "planfields.h"

namespace pivek {

namespace {

std::string_view WithoutCarriageReturn(std::string_view line)
{
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// The result fields of a run on the opened window, without the line end.
void AppendResults(const Evaluation& run, std::string& out)
{
    for (ResultLabel id : kAllResultLabels) {
        const ReadoutLine& line = run.lines[Index(id)];
        out += line.written ? std::string_view(line.text) : InitialLabelText(id);
        out += '\t';
    }
    for (ResultLabel id : {ResultLabel::reichweite, ResultLabel::leistung}) {
        const auto colour = run.lines[Index(id)].colour;
        out += colour ? ColourName(*colour) : std::string_view("-");
        out += '\t';
    }
    out += run.ErrorMessage();
}

// The result fields of a line that is not a trip, without the line end.
void AppendNotATrip(std::string_view problem, std::string& out)
{
    for (ResultLabel id : kAllResultLabels) {
        out += InitialLabelText(id);
        out += '\t';
    }
    out += "-\t-\t";
    out += problem;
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

TripTexts SplitTrip(std::string_view line)
{
    line = WithoutCarriageReturn(line);
    TripTexts texts;
    for (int i = 0; i < kEditCount; ++i) {
        if (i == kEditCount - 1) {
            texts[i] = line;
            break;
        }
        const size_t tab = line.find('\t');
        texts[i] = line.substr(0, tab);
        line = tab == std::string_view::npos ? std::string_view{} : line.substr(tab + 1);
    }
    return texts;
}

void LoadTrip(std::string_view line, MemoryWindow& window)
{
    const TripTexts texts = SplitTrip(line);
    for (int i = 0; i < kEditCount; ++i) window.edits[i].assign(texts[i]);
}

std::string EvaluateTrip(std::string_view line, const TripOptions& options, std::string& out)
{
    const PlanOptions& plan = options.plan;
    const int64_t values = plan.sweep ? plan.sweep->values.count : 1;
    const size_t fields = FieldCount(line);
    std::string problem;
    if (fields > static_cast<size_t>(kEditCount)) problem = TooManyFields(fields);
    TripTexts texts = SplitTrip(line);
    std::string swept; // the text of the swept value in the trip
    Evaluation run;
    for (int64_t i = 0; i < values; ++i) {
        if (plan.sweep) {
            const DecimalSweep& sweep = plan.sweep->values;
            out += sweep.Text(i, options.format.Separator());
            out += '\t';
            swept = sweep.Text(i, ".");
            texts[Index(plan.sweep->field)] = swept;
        }
        if (!problem.empty()) {
            AppendNotATrip(problem, out);
            if (plan.tour) AppendTourProblem(problem, out);
        } else {
            run.state = ModelState{};
            EvaluateInto(texts, options.format, run);
            AppendResults(run, out);
            if (plan.tour) AppendTourFields(texts, *plan.tour, options.format, out);
        }
        out += '\n';
    }
    return problem;
}

} // namespace pivek
