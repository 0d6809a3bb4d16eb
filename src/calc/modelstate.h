// The fifteen quantities of the energy balance, in SI units, as the last
// recalculation left them.
#pragma once

#include "extended.h"

namespace pivek {

struct ModelState {
    Extended E = 0;     // battery energy, J
    Extended Pn = 0;    // rated motor power, W
    Extended m = 0;     // mass of vehicle and rider, kg
    Extended Fg = 0;    // weight force, N
    Extended mue = 0;   // friction coefficient, tan of the friction angle
    Extended Wh = 0;    // energy for the total climb, J
    Extended v = 0;     // mean speed, m/s
    Extended nstop = 0; // number of stops
    Extended Wa = 0;    // energy for accelerating after the stops, J
    Extended cw = 0;    // air-drag coefficient
    Extended A = 0;     // frontal area, m^2
    Extended vw = 0;    // wind speed, m/s, positive against the rider
    Extended Fw = 0;    // air-drag force, N, negative when the wind pushes
    Extended Fr = 0;    // rolling-friction force, N
    Extended s = 0;     // range, m
};

} // namespace pivek
