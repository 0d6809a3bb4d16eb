// Everyday trips: what people type into the window. Most lines are plausible
// trips, written with 0 to 2 decimals, about a third of them with the decimal
// comma. In about one line in eight one box holds what typing produces on the
// way: an empty box, a half-typed number ("0," or "2."), a text that is not a
// number, a rated power or battery of 0, and now and then an absurd value
// that ends the calculation with an overflow or an invalid tangent.
#pragma once

#include <cstdint>
#include <string>

#include "random.h"
#include "trip.h"

namespace pivek::tripgen {

struct EverydayMix {
    double commaShare = 0.33; // lines written with the decimal comma
    double oddShare = 0.12;   // lines with one unusual box
};

class EverydayTrips {
  public:
    explicit EverydayTrips(uint64_t seed, EverydayMix mix = {}) : random_(seed), mix_(mix) {}

    // Appends one trip, without the line end.
    void AppendTrip(std::string& out);

    // The next trip whose ten texts are all plain numbers (no empty box, no
    // half-typed number, no 0 alone, no exponent): a plausible trip to put
    // unusual texts into.
    Trip NextPlainTrip();

  private:
    Random random_;
    EverydayMix mix_;
};

} // namespace pivek::tripgen
