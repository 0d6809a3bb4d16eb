#include "speedcurve.h"

#include "readout.h"

namespace pivek::plan {

namespace {

void FillPoint(SpeedPoint& point, const TripValues& trip, const NumberFormat& format,
               ReadoutLines& lines)
{
    TripValues values = trip;
    values[Index(EditId::kmh)] = TypedValue{Extended(point.kmh), {}};
    ModelState state;
    for (ReadoutLine& line : lines) { // nothing of the previous speed's run stays
        line.written = false;
        line.colour.reset();
    }
    try {
        RunModel(state, values);
        RunReadout(state, format, lines);
    } catch (const FloatError& e) {
        point.error = e.kind();
    }
    const ReadoutLine& range = lines[Index(ResultLabel::reichweite)];
    if (range.written) {
        point.hasRange = true;
        point.rangeKm = state.E > 0 ? Mul(state.s, kMilli) : Extended(0);
        point.rangeColour = *range.colour;
        point.rangeText = FormatSig(point.rangeKm, format); // as the line shows it
    }
    const ReadoutLine& power = lines[Index(ResultLabel::leistung)];
    if (!power.written) return;
    // Without a positive rated power the window's power line is empty; the
    // curve still has the power, without a colour.
    try {
        point.power = RequiredPower(state);
        point.powerText = FormatDecimals(0, point.power, format); // as the line shows it
        point.powerColour = power.colour;
        point.hasPower = true;
    } catch (const FloatError& e) {
        point.error = e.kind();
    }
}

} // namespace

SpeedCurve SpeedCurveOf(const TripTexts& trip, const NumberFormat& format)
{
    const TripValues values = ReadTrip(trip);
    SpeedCurve curve;
    const TypedValue& pn = values[Index(EditId::pn)];
    if (!pn.error && pn.value > 0) curve.ratedPower = pn.value;
    const TypedValue& kmh = values[Index(EditId::kmh)];
    if (!kmh.error) curve.typedKmh = kmh.value;

    ReadoutLines lines;
    curve.points.resize(kCurveLastKmh - kCurveFirstKmh + 1);
    for (int32_t i = 0; i < static_cast<int32_t>(curve.points.size()); ++i) {
        curve.points[i].kmh = kCurveFirstKmh + i;
        FillPoint(curve.points[i], values, format, lines);
    }
    return curve;
}

} // namespace pivek::plan
