// The model's quantities, in the order and grouping of its steps, evaluated
// here in extended arithmetic to find the inputs that put a result right on
// a colour threshold; and rides whose texts read exactly as their values.
#pragma once

#include "random.h"
#include "trip.h"

namespace pivek::tripgen {

inline constexpr long double kPi = 3.141592653589793238462643383279502884L;

struct Ride {
    long double mass, angleDegrees, climb, speed, stops, cw, area, wind;
};

struct Forces {
    long double Fg, Fr, Wh, v, Wa, vw, Fw;
};

Forces ForcesOf(const Ride& r);
long double RequiredPower(const Forces& f);

struct RideTexts {
    Ride ride;
    Trip trip; // without battery and rated power
};

// A ride whose texts read exactly as the values above: whole numbers, short
// decimals, angles with two decimals.
RideTexts DrawRide(Random& random);

} // namespace pivek::tripgen
