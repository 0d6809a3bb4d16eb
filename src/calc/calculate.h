// One recalculation of the window: the ten edit texts through the pure
// evaluation (evaluate.h), and what it wrote onto the window's labels.
#pragma once

#include "modelstate.h"
#include "readout.h"
#include "utilstr.h"
#include "windowport.h"

namespace pivek {

// Reads the ten edit texts, runs the model and the readout with `format`,
// keeps the model in `state` and writes the result labels in the readout's
// order (a colour before the text of the same label). A run that ends in a
// FloatError writes the labels the readout reached before it, leaves the
// model as the failing step left it, and then raises the error.
void Calculate(ModelState& state, WindowPort& window, const NumberFormat& format);

// The same with the window's setting (WindowNumberFormat).
void Calculate(ModelState& state, WindowPort& window);

// Writes the lines a run wrote onto the window, in the readout's order;
// labels the run did not write are left alone.
void ShowResults(const ReadoutLines& lines, WindowPort& window);

} // namespace pivek
