/*
 * Runs the model and then the readout into one Evaluation, and stores a FloatError as a kind
 * instead of passing it on.
 */
#include "evaluate.h"

namespace pivek {

std::string_view Evaluation::ErrorMessage() const
{
    // The view outlasts this temporary FloatError, so what() must return static text.
    return error ? std::string_view(FloatError(*error).what()) : std::string_view();
}

void EvaluateInto(const TripTexts& texts, const NumberFormat& format, Evaluation& evaluation)
{
    EvaluateInto(ReadTrip(texts), format, evaluation);
}

void EvaluateInto(const TripValues& values, const NumberFormat& format, Evaluation& evaluation)
{
    evaluation.error.reset();
    // RunReadout clears the lines too, but a FloatError in RunModel skips it and would leave old
    // lines marked as written.
    for (ReadoutLine& line : evaluation.lines) {
        line.written = false;
        line.colour.reset();
    }
    try {
        RunModel(evaluation.state, values);
        RunReadout(evaluation.state, format, evaluation.lines);
    } catch (const FloatError& e) {
        evaluation.error = e.kind();
    }
}

Evaluation Evaluate(const TripTexts& texts, const NumberFormat& format, const ModelState& previous)
{
    Evaluation evaluation;
    evaluation.state = previous;
    EvaluateInto(texts, format, evaluation);
    return evaluation;
}

} // namespace pivek
