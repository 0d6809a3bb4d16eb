/*
 * Turns a computed speed curve into a chart ready to draw: ticks, points and marks placed in the
 * units of a fixed box, with their texts and a table of the same values. A first pass over the
 * curve's points copies texts and colours and gathers the extent of both value columns; the table
 * is filled from that. Only then are the two value scales rounded and the heights placed, because
 * a height depends on the extent of the whole curve. If no point has a value, or the arithmetic of
 * the scales fails, the chart carries a message and keeps its table.
 */
#include "speedchart.h"

#include <algorithm>

#include "chartaxis.h"
#include "extended.h"
#include "utilmath.h"

namespace pivek::plan {

namespace {

// The box and its plot area: 12 units per km/h along x.
constexpr int32_t kWidth = 600;
constexpr int32_t kHeight = 340;
constexpr ChartArea kPlot{60, 20, 540, 280};

std::string Joined(std::initializer_list<std::string_view> pieces)
{
    // The pieces are only views, so temporaries such as a std::to_string result may be passed:
    // they live until the calling expression ends.
    std::string text;
    for (std::string_view piece : pieces) text.append(piece);
    return text;
}

// A fraction of the way from `from` to `to`, to the nearest whole unit and
// kept within them.
int32_t Place(int32_t from, int32_t to, Extended fraction)
{
    // `to` may be less than `from`, as for heights, where y grows downwards: from 280 to 20, a
    // fraction of 0.25 gives 280 - 65 = 215.
    const Extended at = NearestWhole(Add(Extended(from), Mul(fraction, Extended(to - from))));
    // Clamping comes before the cast, so a fraction far outside 0 to 1 cannot overflow int32_t;
    // std::min and std::max put the bounds in order for either direction.
    const auto place = static_cast<int32_t>(
        std::clamp(at, Extended(std::min(from, to)), Extended(std::max(from, to))));
    return place;
}

int32_t SpeedX(Extended kmh)
{
    const Extended fraction =
        Div(Sub(kmh, Extended(kCurveFirstKmh)), Extended(kCurveLastKmh - kCurveFirstKmh));
    return Place(kPlot.left, kPlot.right, fraction);
}

int32_t ValueY(const AxisScale& scale, Extended value)
{
    return Place(kPlot.bottom, kPlot.top, ScaleFraction(scale, value));
}

std::vector<ChartTick> ValueTicks(const AxisScale& scale, const NumberFormat& format)
{
    std::vector<ChartTick> ticks;
    for (int64_t j = scale.first; j <= scale.last; ++j) {
        // Worked out from the tick's number, not its value: with first 0 and last 5, tick 1 lies
        // at 0.2, which is y 228. RoundScale keeps last above first, so the divisor is not zero.
        const Extended fraction =
            Div(Extended(j - scale.first), Extended(scale.last - scale.first));
        ticks.push_back(
            {Place(kPlot.bottom, kPlot.top, fraction), TickText(scale, j, format.Separator())});
    }
    return ticks;
}

std::string WithColour(const std::string& value, std::optional<NamedColour> colour)
{
    return colour ? Joined({value, " (", ColourWords(*colour), ")"}) : value;
}

// The least and greatest of some values.
struct Extent {
    // Both ends start at 0, so the extent includes 0 even if nothing is taken, and RoundScale then
    // gives the ticks 0 to 1.
    Extended least = 0;
    Extended greatest = 0;
    void Take(Extended x)
    {
        least = std::min(least, x);
        greatest = std::max(greatest, x);
    }
};

void FillTable(SpeedChart& chart)
{
    chart.table.caption = chart.title;
    chart.table.header = {"Geschwindigkeit", "Reichweite", "Leistungsbedarf"};
    for (const ChartPoint& p : chart.points) {
        chart.table.rows.push_back({p.speedText,
                                    p.hasRange ? WithColour(p.rangeText, p.rangeColour) : p.error,
                                    p.hasPower ? WithColour(p.powerText, p.powerColour) : p.error});
    }
}

} // namespace

std::optional<ChartMark> TypedSpeedMark(std::optional<Extended> typedKmh,
                                        const NumberFormat& format)
{
    // Without this test Place would clamp an outlying speed to the edge of the plot and mark it
    // there.
    if (!typedKmh || *typedKmh < kCurveFirstKmh || *typedKmh > kCurveLastKmh) return std::nullopt;
    return ChartMark{SpeedX(*typedKmh),
                     Joined({"Eingabe ", FormatSig(*typedKmh, format), " km/h"})};
}

SpeedChart SpeedChartOf(const SpeedCurve& curve, const NumberFormat& format)
{
    SpeedChart chart;
    chart.width = kWidth;
    chart.height = kHeight;
    chart.plot = kPlot;
    chart.title = kSpeedChartTitle;
    chart.rangeSeries = "Reichweite";
    chart.powerSeries = "Leistungsbedarf";
    chart.speedAxis.caption = "Geschwindigkeit in km/h";
    chart.rangeAxis.caption = "Reichweite in km";
    chart.powerAxis.caption = "Leistungsbedarf in W";
    for (int32_t kmh = kCurveFirstKmh; kmh <= kCurveLastKmh; kmh += 5)
        chart.speedAxis.ticks.push_back({SpeedX(Extended(kmh)), std::to_string(kmh)});

    Extent ranges, powers;
    bool anyValue = false;
    for (const SpeedPoint& p : curve.points) {
        ChartPoint& c = chart.points.emplace_back();
        c.kmh = p.kmh;
        c.x = SpeedX(Extended(p.kmh));
        c.speedText = Joined({std::to_string(p.kmh), " km/h"});
        if (p.error) c.error = FloatError(*p.error).what();
        if (p.hasRange) {
            c.hasRange = true;
            c.rangeColour = p.rangeColour;
            c.rangeText = Joined({p.rangeText, " km"});
            ranges.Take(p.rangeKm);
        }
        if (p.hasPower) {
            c.hasPower = true;
            c.powerColour = p.powerColour;
            c.powerText = Joined({p.powerText, " W"});
            powers.Take(p.power);
        }
        anyValue = anyValue || p.hasRange || p.hasPower;
    }
    // The rated power counts towards the extent so that its mark falls within the power scale even
    // when every point needs less.
    if (curve.ratedPower) powers.Take(*curve.ratedPower);
    // Filled before the scales, so both the early return and the catch below leave a complete
    // table.
    FillTable(chart);
    if (!anyValue) {
        chart.message = chart.points.empty() ? std::string() : chart.points.front().error;
        return chart;
    }

    try {
        const AxisScale rangeScale = RoundScale(ranges.least, ranges.greatest);
        const AxisScale powerScale = RoundScale(powers.least, powers.greatest);
        chart.rangeAxis.ticks = ValueTicks(rangeScale, format);
        chart.powerAxis.ticks = ValueTicks(powerScale, format);
        // The first pass added one chart point per curve point, in order, so one index serves
        // both.
        for (size_t i = 0; i < curve.points.size(); ++i) {
            const SpeedPoint& p = curve.points[i];
            ChartPoint& c = chart.points[i];
            if (p.hasRange) c.rangeY = ValueY(rangeScale, p.rangeKm);
            if (p.hasPower) c.powerY = ValueY(powerScale, p.power);
        }
        if (curve.ratedPower) {
            chart.ratedPower = ChartMark{
                ValueY(powerScale, *curve.ratedPower),
                Joined({"Nennleistung ", FormatDecimals(0, *curve.ratedPower, format), " W"})};
        }
        chart.typedSpeed = TypedSpeedMark(curve.typedKmh, format);
    } catch (const FloatError& e) {
        // The failure may come after some heights or ticks are set, so all that hangs on the
        // scales is taken back; texts, colours and the speed axis stay.
        for (ChartPoint& c : chart.points) c.rangeY = c.powerY = 0;
        chart.rangeAxis.ticks.clear();
        chart.powerAxis.ticks.clear();
        chart.ratedPower.reset();
        chart.typedSpeed.reset();
        chart.message = e.what();
    }
    return chart;
}

SpeedChart SpeedChartOf(const TripTexts& trip, const NumberFormat& format)
{
    return SpeedChartOf(SpeedCurveOf(trip, format), format);
}

} // namespace pivek::plan
