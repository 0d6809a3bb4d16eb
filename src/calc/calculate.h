// One recalculation of the window: the energy-balance model followed by the
// readout of its results into the labels.
#pragma once

#include <string>

#include "modelstate.h"
#include "windowport.h"

namespace pivek {

// Reads the ten edit texts and fills the model, field by field in the order of
// the physical derivation. A FloatError ends it at the failing step: the fields
// stored before keep their new values, the rest their old ones.
void RunModel(ModelState& state, WindowPort& window);

// Writes the nine result texts and the two summary colours from the model.
// Labels written before a FloatError keep their new texts and colours.
void RunReadout(const ModelState& state, WindowPort& window);

// The model followed by the readout. A FloatError is not caught here.
void Calculate(ModelState& state, WindowPort& window);

// " (" + the share in whole per cent + " %)"
std::string PercentSuffix(Extended share);

} // namespace pivek
