// The ride planner on arbitrary texts: the tour check and the speed chart.
//
// Input: one line of TAB-separated texts: the trip's ten, then the tour
// length and the reserve (the start texts "60" and "20" where missing; the
// last field takes the rest of the line).
//
// Checked:
//   - neither raises anything; a failed computation shows one of the three
//     German messages in place of its line, without a colour;
//   - the arrival line reads "Akku bei Ankunft: <number> Wh" with the share
//     " (<number> %)" exactly when the battery energy is positive, and has a
//     colour; the fastest-speed line is one of its four texts;
//   - a fastest speed found is the last tenth of a km/h that leaves the
//     reserve: that speed does, the next one does not;
//   - the chart: 41 points, every place within its box when it is drawn,
//     the ticks of each axis in order, a point's series present exactly as
//     the curve has it, a message exactly when nothing is drawn, and a table
//     row per point.

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "extended.h"
#include "floatmode.h"
#include "fuzzcheck.h"
#include "speedchart.h"
#include "speedmodel.h"
#include "tourcheck.h"
#include "utilstr.h"

using namespace pivek;
using namespace pivek::plan;

namespace {

struct Input {
    TripTexts trip;
    std::string_view km = kTourLengthStart;
    std::string_view reserve = kReserveStart;
};

Input Split(std::string_view line)
{
    Input input;
    std::array<std::string_view, kEditCount + 2> fields{};
    size_t count = 0;
    while (count < fields.size()) {
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos || count == fields.size() - 1) {
            fields[count++] = line;
            break;
        }
        fields[count++] = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    for (int i = 0; i < kEditCount; ++i) input.trip[i] = fields[i];
    if (count > kEditCount) input.km = fields[kEditCount];
    if (count > kEditCount + 1) input.reserve = fields[kEditCount + 1];
    return input;
}

bool IsMessage(std::string_view text)
{
    return text == "Gleitkommaüberlauf" || text == "Ungültige Gleitkommaoperation" ||
           text == "Gleitkommadivision durch Null";
}

void CheckNumber(std::string_view number, const NumberFormat& format, const std::string& where)
{
    NumberText parsed;
    const std::string error = ReadNumberText(number, format.Separator(), parsed);
    if (!error.empty()) FuzzFail("a planner line holds a malformed number: " + error, where);
}

void CheckLine(const PlanLine& line, const std::string& where)
{
    if (line.error) {
        if (line.text != FloatError(*line.error).what() || line.colour)
            FuzzFail("a failed line must show its message and no colour", where);
    } else if (IsMessage(line.text)) {
        FuzzFail("a message without an error", where);
    }
}

void CheckTourLines(const Input& in, const NumberFormat& format, const std::string& where)
{
    TourCheck check;
    try {
        check = CheckTour(in.trip, in.km, in.reserve, format);
    } catch (const std::exception& e) {
        FuzzFail(std::string("CheckTour raised ") + e.what(), where);
    }
    CheckLine(check.arrival, where);
    CheckLine(check.fastest, where);
    if (!check.arrival.error) {
        constexpr std::string_view kStart = "Akku bei Ankunft: ";
        const std::string_view text = check.arrival.text;
        if (!text.starts_with(kStart) || !check.arrival.colour)
            FuzzFail("arrival line without its words or colour", where + " " + Quoted(text));
        const size_t wh = text.find(" Wh", kStart.size());
        if (wh == std::string_view::npos) FuzzFail("arrival line without Wh", where);
        CheckNumber(text.substr(kStart.size(), wh - kStart.size()), format, where);
        ModelState state;
        RunModel(state, ReadTrip(in.trip));
        const std::string_view share = text.substr(wh + 3);
        if ((state.E > 0) != !share.empty())
            FuzzFail("arrival share shown exactly when the battery energy is positive", where);
        if (!share.empty()) {
            if (!share.starts_with(" (") || !share.ends_with(" %)"))
                FuzzFail("arrival share not in its brackets", where + " " + Quoted(text));
            CheckNumber(share.substr(2, share.size() - 5), format, where);
        }
    }
    if (check.fastest.error) return;
    const std::string_view text = check.fastest.text;
    const bool known = text.starts_with("Höchsttempo nur bestimmbar") ||
                       (text.starts_with("Mit ") && (text.ends_with(" km/h im Schnitt") ||
                                                     text.ends_with(" nicht zu schaffen") ||
                                                     text.ends_with(" km/h zu schaffen")));
    if (!known) FuzzFail("fastest-speed line of no known form", where + " " + Quoted(text));

    // A speed found is the boundary of the speeds that leave the reserve.
    try {
        const TripValues values = ReadTrip(in.trip);
        const Extended metres = Mul(ParseNumber(in.km), 1000.0_x);
        const Extended percent = ParseNumber(in.reserve);
        const FastestSpeed fastest = FindFastestSpeed(values, metres, percent);
        if (fastest.kind != FastestSpeed::Kind::kFound) return;
        auto leaves = [&](int32_t tenths) {
            const ModelState s = ModelAtSpeed(values, Div(Extended(tenths), 10.0_x));
            return ArrivalEnergy(s, metres) >= ReserveEnergy(s, percent);
        };
        if (fastest.tenths < kWalkingPaceTenths || fastest.tenths >= kFastestTenths ||
            !leaves(fastest.tenths) || leaves(fastest.tenths + 1)) {
            FuzzFail("the fastest speed found is not the last one that leaves the reserve",
                     where + " at " + std::to_string(fastest.tenths) + " tenths");
        }
    } catch (const FloatError& e) {
        FuzzFail(std::string("the search succeeded in the line but raised ") + e.what(), where);
    }
}

void CheckChart(const Input& in, const NumberFormat& format, const std::string& where)
{
    SpeedCurve curve;
    SpeedChart chart;
    try {
        curve = SpeedCurveOf(in.trip, format);
        chart = SpeedChartOf(curve, format);
    } catch (const std::exception& e) {
        FuzzFail(std::string("the chart raised ") + e.what(), where);
    }
    if (chart.points.size() != 41 || chart.table.rows.size() != 41)
        FuzzFail("the chart needs 41 points and table rows", where);
    auto inBox = [&](int32_t x, int32_t y) {
        return x >= chart.plot.left && x <= chart.plot.right && y >= chart.plot.top &&
               y <= chart.plot.bottom;
    };
    bool anyValue = false;
    for (size_t i = 0; i < chart.points.size(); ++i) {
        const ChartPoint& c = chart.points[i];
        const SpeedPoint& p = curve.points[i];
        if (c.hasRange != p.hasRange || c.hasPower != p.hasPower)
            FuzzFail("a chart point differs from its curve point", where);
        // With a message nothing is drawn, and the places mean nothing.
        const bool drawn = chart.message.empty();
        if (drawn && c.hasRange && !inBox(c.x, c.rangeY))
            FuzzFail("a range point outside the plot", where);
        if (drawn && c.hasPower && !inBox(c.x, c.powerY))
            FuzzFail("a power point outside the plot", where);
        if ((!c.hasRange || !c.hasPower) && !IsMessage(c.error))
            FuzzFail("a missing series without its message", where);
        if (!c.error.empty() && !IsMessage(c.error))
            FuzzFail("a point's error is no message", where);
        anyValue = anyValue || c.hasRange || c.hasPower;
    }
    if (chart.message.empty() != (!chart.rangeAxis.ticks.empty()))
        FuzzFail("a message exactly when no axis is drawn", where);
    if (!anyValue && chart.message.empty()) FuzzFail("nothing to draw without a message", where);
    if (!chart.message.empty() && !IsMessage(chart.message))
        FuzzFail("the chart's message is no message", where + " " + Quoted(chart.message));
    for (const ChartAxis* axis : {&chart.rangeAxis, &chart.powerAxis}) {
        for (size_t i = 1; i < axis->ticks.size(); ++i) {
            if (axis->ticks[i].position >= axis->ticks[i - 1].position)
                FuzzFail("value ticks not rising up the plot", where);
        }
    }
    if (chart.ratedPower && !inBox(chart.plot.left, chart.ratedPower->position))
        FuzzFail("the rated power outside the plot", where);
    if (chart.typedSpeed && !inBox(chart.typedSpeed->position, chart.plot.top))
        FuzzFail("the typed speed outside the plot", where);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetExtendedFloatMode();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const Input in = Split(line);
    const std::string where = "input " + Quoted(line);
    const NumberFormat format(size % 2 ? "," : ".");
    CheckTourLines(in, format, where);
    CheckChart(in, format, where);
    if (!IsExtendedFloatMode()) FuzzFail("the floating-point mode changed", where);
    return 0;
}
