#include "everyday.h"

namespace pivek::tripgen {

namespace {

// Each box's plausible range and its usual decimals (one more on half of the
// lines), in the order of the window's rows.
struct Plausible {
    double lo, hi;
    int decimals;
};
constexpr Plausible kPlausible[kEditCount] = {
    {200, 1000, 0}, // battery, Wh
    {200, 500, 0},  // rated power, W
    {60, 150, 0},   // mass, kg
    {0.1, 1.5, 2},  // friction angle, degrees
    {0, 2000, 0},   // climb, m
    {10, 45, 1},    // speed, km/h
    {0, 300, 0},    // stops
    {0.5, 1.1, 2},  // cw
    {0.3, 0.8, 2},  // frontal area, m^2
    {-30, 30, 0},   // wind, km/h
};

bool IsPlain(const std::string& text)
{
    return !text.empty() && text != "abc" && text != "0" && text.back() != '.' &&
           text.back() != ',' && text.find('e') == std::string::npos;
}

} // namespace

void EverydayTrips::AppendTrip(std::string& out)
{
    const bool comma = random_.Chance(mix_.commaShare);
    double values[kEditCount];
    for (int i = 0; i < kEditCount; ++i) {
        values[i] = random_.Uniform(kPlausible[i].lo, kPlausible[i].hi);
    }

    // Which box, if any, holds something unusual on this line.
    const int odd = random_.Chance(mix_.oddShare) ? static_cast<int>(random_.Below(10)) : -1;
    const uint64_t kind = random_.Below(100);

    for (int i = 0; i < kEditCount; ++i) {
        if (i > 0) out += '\t';
        if (i != odd) {
            AppendFixed(out, values[i], kPlausible[i].decimals + static_cast<int>(random_.Below(2)),
                        comma);
            continue;
        }
        if (kind < 30) {
            // an emptied box
        } else if (kind < 55) {
            AppendFixed(out, values[i], 0, false); // half typed: "2." or "2,"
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

Trip EverydayTrips::NextPlainTrip()
{
    Trip trip;
    for (;;) {
        std::string line;
        AppendTrip(line);
        size_t start = 0;
        bool plain = true;
        for (std::string& text : trip) {
            const size_t tab = line.find('\t', start);
            text = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            start = tab + 1;
            plain = plain && IsPlain(text);
        }
        if (plain) return trip;
    }
}

} // namespace pivek::tripgen
