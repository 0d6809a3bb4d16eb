/*
 * Carries a recalculation from the window's edit boxes through EvaluateInto and back to its
 * labels, with the caller's model copied in before and out after.
 */
#include "calculate.h"

#include <array>
#include <string>

#include "evaluate.h"

namespace pivek {

void ShowResults(const ReadoutLines& lines, WindowPort& window)
{
    for (ResultLabel id : kAllResultLabels) {
        const ReadoutLine& line = lines[Index(id)];
        if (line.colour) window.SetLabelColour(id, *line.colour);
        if (line.written) window.SetLabelText(id, line.text);
    }
}

void Calculate(ModelState& state, WindowPort& window, const NumberFormat& format)
{
    // Holds the strings until the evaluation is done, so entries of texts may refer to them.
    std::array<std::string, kEditCount> edits;
    TripTexts texts;
    for (EditId id : kAllEdits) {
        edits[Index(id)] = window.EditText(id);
        texts[Index(id)] = edits[Index(id)];
    }
    Evaluation evaluation;
    evaluation.state = state;
    EvaluateInto(texts, format, evaluation);
    state = evaluation.state;
    ShowResults(evaluation.lines, window);
    // Thrown last, since evaluation is local and an earlier throw would lose its model and lines.
    if (evaluation.error) throw FloatError(*evaluation.error);
}

void Calculate(ModelState& state, WindowPort& window)
{
    Calculate(state, window, WindowNumberFormat());
}

} // namespace pivek
