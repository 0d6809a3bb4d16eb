// The floating-point mode every calculation relies on.
#pragma once

namespace pivek {

// Puts the x87 unit into extended precision (64-bit significand) with
// rounding to nearest, ties to even, and the rest of the floating-point
// environment into rounding to nearest. (The software extended real rounds
// by itself; there only the rounding direction is set.) Faults stay masked: the checked
// operations turn overflow, invalid operation and division by zero into
// FloatError themselves. Called once at program start.
void SetExtendedFloatMode();

// Whether the x87 unit computes with a 64-bit significand and rounds to
// nearest, as SetExtendedFloatMode leaves it; always true for the software
// extended real.
bool IsExtendedFloatMode();

} // namespace pivek
