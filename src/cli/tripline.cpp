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

// The fields of a line without results: the opened window's texts, no
// colours, and `error` as the error message (and as both tour texts).
void AppendWithoutResults(std::string_view error, const TripOptions& options, std::string& out)
{
    for (ResultLabel id : kAllResultLabels) {
        out += InitialLabelText(id);
        out += '\t';
    }
    out += "-\t-\t";
    out += error;
    if (options.plan.tour) AppendTourProblem(error, out);
}

// Calls `answer(i)` once per result line of an input line, i counting the
// swept values (one line, i = 0, without a sweep); with a sweep, each line
// begins with the value's text and a TAB. Every line ends with '\n'.
template <typename Answer>
void ForEachResultLine(const TripOptions& options, std::string& out, Answer answer)
{
    const std::optional<SweepOption>& sweep = options.plan.sweep;
    const int64_t values = sweep ? sweep->values.count : 1;
    for (int64_t i = 0; i < values; ++i) {
        if (sweep) {
            out += sweep->values.Text(i, options.format.Separator());
            out += '\t';
        }
        answer(i);
        out += '\n';
    }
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
    const size_t fields = FieldCount(line);
    if (fields > static_cast<size_t>(kEditCount)) {
        std::string problem = TooManyFields(fields);
        AppendUnanswered(problem, options, out);
        return problem;
    }
    const std::optional<SweepOption>& sweep = options.plan.sweep;
    // Each text is read once, however many lines the trip gets: a swept
    // value is read from its text as typed, in place of the field's.
    TripValues values = ReadTrip(SplitTrip(line));
    Evaluation run;
    ForEachResultLine(options, out, [&](int64_t i) {
        if (sweep) values[Index(sweep->field)] = ReadTyped(sweep->values.Text(i, "."));
        run.state = ModelState{};
        EvaluateInto(values, options.format, run);
        AppendResults(run, out);
        if (options.plan.tour) AppendTourFields(values, *options.plan.tour, options.format, out);
    });
    return {};
}

void AppendUnanswered(std::string_view error, const TripOptions& options, std::string& out)
{
    ForEachResultLine(options, out, [&](int64_t) { AppendWithoutResults(error, options, out); });
}

} // namespace pivek
