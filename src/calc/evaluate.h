// One recalculation as a function: the ten typed texts and the number format
// in; the model, what the readout wrote and the error that ended the run, if
// any, out. The window's Calculate (calculate.h) is this function's adapter;
// the console program and the planner (src/plan) call it directly.
#pragma once

#include <optional>
#include <string_view>

#include "extended.h"
#include "model.h"
#include "modelstate.h"
#include "readout.h"
#include "utilstr.h"

namespace pivek {

struct Evaluation {
    // The model as the run left it. After a FloatError in the model, the
    // fields before the failing step hold the new values and the others what
    // the run started from.
    ModelState state;
    // What the readout wrote: after a FloatError in the readout, the lines
    // before the failing step; after one in the model, none.
    ReadoutLines lines;
    // The error that ended the run early; none after a complete run.
    std::optional<FloatErrorKind> error;

    // The error's German message ("Gleitkommaüberlauf", "Ungültige
    // Gleitkommaoperation", "Gleitkommadivision durch Null"; UTF-8, without a
    // full stop), or an empty text after a complete run.
    std::string_view ErrorMessage() const;
};

// The model and then the readout for the ten texts, written with `format`,
// starting from the model `previous` (the fields a failed run does not reach
// keep its values; a fresh ModelState is all zeros).
Evaluation Evaluate(const TripTexts& texts, const NumberFormat& format,
                    const ModelState& previous = {});

// The same into `evaluation`, reusing its texts' buffers: evaluation.state is
// the model the run starts from.
void EvaluateInto(const TripTexts& texts, const NumberFormat& format, Evaluation& evaluation);

// The same for texts already read (ReadTrip): for a caller that runs the same
// trip with one value changed, without reading the others again.
void EvaluateInto(const TripValues& values, const NumberFormat& format, Evaluation& evaluation);

} // namespace pivek
