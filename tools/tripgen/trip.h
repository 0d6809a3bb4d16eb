// A trip as pivek-calc reads it: ten texts in the order of the window's rows
// (EditId), written as one line with TAB between the texts; and the ways of
// writing numbers into such texts.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "pivekform.h"

namespace pivek::tripgen {

using Trip = std::array<std::string, kEditCount>;

constexpr size_t Box(EditId id)
{
    return static_cast<size_t>(Index(id));
}

// The texts the window's boxes hold at start-up.
Trip StartTexts();

// Lines to standard output, in blocks of 64 KiB.
class TripWriter {
  public:
    TripWriter() = default;
    TripWriter(const TripWriter&) = delete;
    TripWriter& operator=(const TripWriter&) = delete;
    ~TripWriter() { Flush(); }

    void Line(const Trip& trip);
    // A line as it stands, for lines that are not ten texts, or a trip that
    // is one already.
    void Raw(std::string_view line);
    // False when standard output failed.
    bool Flush();

  private:
    std::string out_;
    bool failed_ = false;
};

// `v` with `digits` significant digits (printf's %Lg).
std::string Text(long double v, int digits);
// Enough significant digits to tell every extended value from its neighbours.
std::string Exact(long double v);
// The first point of `text` as a comma.
std::string WithComma(std::string text);
// `v` moved by `ulps` units in the last place.
long double Step(long double v, int ulps);
// `v` with `decimals` decimals after a point or, with `comma`, a comma.
void AppendFixed(std::string& out, double v, int decimals, bool comma);

} // namespace pivek::tripgen
