/*
 * Draws random rides from a seeded generator and works out in long double the forces and the power
 * they need. DrawRide gives each ride twice, as numbers and as texts for the boxes; ForcesOf turns
 * the numbers into the terms that RequiredPower adds up.
 */
#include "ride.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace pivek::tripgen {

Forces ForcesOf(const Ride& r)
{
    Forces f;
    f.Fg = r.mass * 9.81L;
    f.Fr = f.Fg * std::tan(r.angleDegrees * kPi / 180.0L);
    f.Wh = r.climb * f.Fg;
    f.v = r.speed / 3.6L;
    f.Wa = (((f.v * f.v) * r.mass) / 2.0L) * r.stops;
    f.vw = r.wind / 3.6L;
    const long double relative = f.v + f.vw;
    f.Fw = (relative * relative) * ((0.6L * r.cw) * r.area);
    // Squaring loses the sign: at 5 km/h with wind -20, relative is -15 / 3.6, so the force must
    // turn negative.
    if (relative < 0) f.Fw = -f.Fw;
    return f;
}

long double RequiredPower(const Forces& f)
{
    // Both factors of the wind term share their sign, so a pushing wind also adds power here.
    return ((f.v + f.vw) * f.Fw) + (f.Fr * f.v);
}

RideTexts DrawRide(Random& random)
{
    static const char* const kCw[] = {"0.5", "0.625", "0.75", "1", "1.25"};
    static const char* const kArea[] = {"0.25", "0.5", "0.75"};
    RideTexts r;
    // The order of the draws is fixed: changing it gives other rides for the same seed.
    const int mass = random.Percent(15) ? 0 : random.Between(50, 150);
    const int hundredths = random.Percent(40) ? 0 : random.Between(5, 150);
    const int climb = random.Between(0, 1500);
    const int speed = random.Between(5, 45);
    const int stops = random.Between(0, 200);
    const char* cw = random.Pick(kCw);
    const char* area = random.Pick(kArea);
    const int wind = random.Between(-20, 30);
    char angle[16];
    // Padding keeps 5 hundredths as "0.05", not "0.5".
    std::snprintf(angle, sizeof angle, "%d.%02d", hundredths / 100, hundredths % 100);
    r.ride = {static_cast<long double>(mass),  std::strtold(angle, nullptr),
              static_cast<long double>(climb), static_cast<long double>(speed),
              static_cast<long double>(stops), std::strtold(cw, nullptr),
              std::strtold(area, nullptr),     static_cast<long double>(wind)};
    // The first two boxes stay empty, as the ride has no numbers for them.
    r.trip = {"",
              "",
              std::to_string(mass),
              angle,
              std::to_string(climb),
              std::to_string(speed),
              std::to_string(stops),
              cw,
              area,
              std::to_string(wind)};
    return r;
}

} // namespace pivek::tripgen
