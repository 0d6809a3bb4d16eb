// Generated trips for the benchmarks: lines as pivek-calc reads them, ten
// TAB-separated texts in the order of the window's rows, drawn from a fixed
// seed so that every run times the same input.
//
// Most lines are plausible trips, written with 0 to 2 decimals, about a third
// of them with the decimal comma. The rest are what typing produces on the
// way: an empty box, a half-typed number ("0," or "2."), a text that is not a
// number, a rated power or battery of 0, and now and then an absurd value
// that ends the calculation with an overflow or an invalid tangent.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace pivek {

class TripGenerator {
  public:
    explicit TripGenerator(uint64_t seed = 0x5EED2024) : state_(seed | 1) {}

    // Appends one trip, without the line end.
    void AppendTrip(std::string& out)
    {
        const bool comma = Chance(0.33);
        const double values[10] = {
            Uniform(200, 1000), // battery, Wh
            Uniform(200, 500),  // rated power, W
            Uniform(60, 150),   // mass, kg
            Uniform(0.1, 1.5),  // friction angle, degrees
            Uniform(0, 2000),   // climb, m
            Uniform(10, 45),    // speed, km/h
            Uniform(0, 300),    // stops
            Uniform(0.5, 1.1),  // cw
            Uniform(0.3, 0.8),  // frontal area, m^2
            Uniform(-30, 30),   // wind, km/h
        };
        static constexpr int kDecimals[10] = {0, 0, 0, 2, 0, 1, 0, 2, 2, 0};

        // Which box, if any, holds something unusual on this line.
        const int odd = Chance(0.12) ? static_cast<int>(Below(10)) : -1;
        const uint64_t kind = Below(100);

        for (int i = 0; i < 10; ++i) {
            if (i > 0) out += '\t';
            if (i != odd) {
                AppendNumber(out, values[i], kDecimals[i] + static_cast<int>(Below(2)), comma);
                continue;
            }
            if (kind < 30) {
                // an emptied box
            } else if (kind < 55) {
                AppendNumber(out, values[i], 0, false); // half typed: "2." or "2,"
                out += comma ? ',' : '.';
            } else if (kind < 70) {
                out += "abc";
            } else if (kind < 85) {
                out += '0';
            } else if (kind < 93) {
                out += "1e3000"; // overflows as soon as it is squared or multiplied up
            } else {
                out += "1e21"; // a friction angle whose tangent has no result
            }
        }
    }

  private:
    uint64_t Next()
    {
        // xorshift64*
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1DULL;
    }
    uint64_t Below(uint64_t n) { return Next() % n; }
    double Uniform(double lo, double hi)
    {
        return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1p-53;
    }
    bool Chance(double p) { return Uniform(0, 1) < p; }

    static void AppendNumber(std::string& out, double v, int decimals, bool comma)
    {
        char buf[48];
        const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        for (int i = 0; i < n; ++i) {
            if (buf[i] == '.' && comma) buf[i] = ',';
        }
        out.append(buf, static_cast<size_t>(n));
    }

    uint64_t state_;
};

} // namespace pivek
