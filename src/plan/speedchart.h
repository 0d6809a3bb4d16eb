// The chart "Reichweite und Leistungsbedarf nach Geschwindigkeit" as plain
// data: everything a page has to draw, worked out from the speed curve
// (speedcurve.h), so that the page decides nothing and computes no number.
//
// Geometry. All places are whole units in a box of `width` x `height` (an SVG
// viewBox "0 0 width height"); y grows downwards. The plot area is
// `plot` (left, top, right, bottom). The speed runs along x from 5 km/h at
// plot.left to 45 km/h at plot.right; the range (km) is read on the left
// axis, the required power (W) on the right one, both from their lowest tick
// at plot.bottom to their highest at plot.top. Each axis has round ticks
// (1, 2 or 5 times a power of ten) that span its values and 0; a tick's
// `position` is its x (speed axis) or y (value axes), its `text` the label,
// with the decimal separator of the format.
//
// Points. One per km/h from 5 to 45, at `x`. A point has a range at
// `rangeY` in `rangeColour` and a power at `powerY` in `powerColour` (none
// when the rated power is not positive: draw it in a neutral colour); a
// series that a failed computation lacks is absent, and `error` holds the
// message. The colours are those of the window's range and power lines (the
// same thresholds); ColourRgb (formcontent.h) gives their red, green and blue.
// `speedText`, `rangeText` and `powerText` are the values with their units
// for hover or tap ("20 km/h", "87,15 km", "86 W").
//
// Marks. `ratedPower`: a horizontal line at its y on the power axis, with
// its label, when the rated power is positive. `typedSpeed`: a vertical line
// at its x with its label, when the typed speed lies between 5 and 45 km/h.
//
// When there is nothing to draw (no point has a value, or the scale of an
// axis cannot be formed for absurd magnitudes), `message` holds the German
// message to show in place of the chart; the axes have no ticks, there are no
// marks, every place of a point is 0, and the table still has its rows.
//
// `table` is the text alternative: a caption, a header and one row per speed
// (speed, range with its colour in words, power with its colour in words, or
// the message), for a screen reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formcontent.h"
#include "model.h"
#include "speedcurve.h"
#include "utilstr.h"

namespace pivek::plan {

inline constexpr std::string_view kSpeedChartTitle =
    "Reichweite und Leistungsbedarf nach Geschwindigkeit";

struct ChartTick {
    int32_t position = 0;
    std::string text;
};

struct ChartAxis {
    std::string caption; // "Geschwindigkeit in km/h", "Reichweite in km", "Leistungsbedarf in W"
    std::vector<ChartTick> ticks; // from the lowest value to the highest
};

struct ChartPoint {
    int32_t kmh = 0;
    int32_t x = 0;
    std::string speedText; // "20 km/h"

    bool hasRange = false;
    int32_t rangeY = 0;
    NamedColour rangeColour = NamedColour::clRed;
    std::string rangeText; // "87,15 km"

    bool hasPower = false;
    int32_t powerY = 0;
    std::optional<NamedColour> powerColour;
    std::string powerText; // "86 W"

    std::string error; // the message of the failed computation, if any
};

struct ChartMark {
    int32_t position = 0; // y of the rated power, x of the typed speed
    std::string text;     // "Nennleistung 250 W", "Eingabe 20 km/h"
};

struct ChartTable {
    std::string caption;
    std::vector<std::string> header;            // three cells
    std::vector<std::vector<std::string>> rows; // three cells each
};

struct ChartArea {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct SpeedChart {
    int32_t width = 0;
    int32_t height = 0;
    ChartArea plot;
    std::string title;
    std::string rangeSeries; // the legend's names: "Reichweite", "Leistungsbedarf"
    std::string powerSeries;
    ChartAxis speedAxis; // along the bottom
    ChartAxis rangeAxis; // on the left
    ChartAxis powerAxis; // on the right
    std::vector<ChartPoint> points;
    std::optional<ChartMark> ratedPower;
    std::optional<ChartMark> typedSpeed;
    std::string message;
    ChartTable table;
};

// The typed speed's mark as a chart of this speed would have it, were it drawn:
// none outside 5 to 45 km/h or without a speed. (Everything else in the chart
// is the same for every typed speed.)
std::optional<ChartMark> TypedSpeedMark(std::optional<Extended> typedKmh,
                                        const NumberFormat& format);

// The chart of a curve, its texts written with `format`.
SpeedChart SpeedChartOf(const SpeedCurve& curve, const NumberFormat& format);

// The chart of the typed trip: SpeedChartOf(SpeedCurveOf(trip, format), format).
SpeedChart SpeedChartOf(const TripTexts& trip, const NumberFormat& format);

} // namespace pivek::plan
