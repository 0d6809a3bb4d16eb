/*
 * Turns the tour check and the speed chart into one JSON text in which places, colours and hover
 * texts are already worked out. The stateless functions compute everything afresh and pass it
 * through the chart writer and the view writer. PlannerView reaches the same view writer through
 * Refresh, which keeps the curve's chart and the fastest speed's line between calls and redoes
 * them when the inputs they depend on change. The typed speed's mark is written beside the chart,
 * not inside it, so that the finished chart text can be reused while that speed changes. Changes
 * relies on Refresh having run first, because Refresh decides whether the chart counts as sent.
 */
#include "plannerview.h"

#include <optional>

#include "formcontent.h"
#include "toolkitrules.h"

namespace pivek::webplanner {

namespace {

// Places of the chart's captions and tick labels, relative to the plot area,
// in units of the chart's box (its texts are 12 to 13 units high).
constexpr int32_t kTickLength = 5;
// Places grow downwards, so this is added to the plot's bottom. With ticks 5 units long, 12 units
// remain between a tick's end and the baseline of its text.
constexpr int32_t kBelowAxis = 17;     // baseline of the speed ticks' texts
// Measured from the axis, not from the tick's end: 8 less the tick's 5 leaves 3 units free before
// the text.
constexpr int32_t kBesideAxis = 8;     // gap between a value axis and its ticks' texts
// A text is placed by its baseline, so a label that should be centred on a tick at y = 100 is
// written at y = 104.
constexpr int32_t kTextMiddle = 4;     // from a text's middle to its baseline
constexpr int32_t kCaptionMargin = 14; // from the box's edge to a rotated caption's middle
// Also taken three times, as the distance from the plot's top to the baseline of the typed speed's
// label.
constexpr int32_t kMarkGap = 4;        // from a mark's line to its label

std::string CssColour(Rgb colour)
{
    // std::to_string writes each channel as a decimal number, so kWhite gives "rgb(255,255,255)".
    return "rgb(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
           std::to_string(colour.blue) + ")";
}

// A small JSON writer: values appended in order, commas between them.
class Json {
  public:
    // Opening a bracket is itself a value of the enclosing list, so it may need a comma before it,
    // while the first value inside must not get one.
    Json& Open(char bracket)
    {
        Separate();
        out_ += bracket;
        first_ = true;
        return *this;
    }
    // One flag is enough for any nesting depth: once a bracket closes, the enclosing level holds
    // at least one value, so whatever follows there needs a comma. The caller must pass the
    // bracket that matches, as nothing checks it.
    Json& Close(char bracket)
    {
        out_ += bracket;
        first_ = false;
        return *this;
    }
    // A key must be followed by exactly one value. Key("x").Number(3).Key("y").Number(4) inside
    // braces gives {"x":3,"y":4}: the comma comes before the key, and none after the colon.
    Json& Key(std::string_view key)
    {
        Separate();
        out_ += JsonString(key);
        out_ += ':';
        first_ = true; // the value follows without a comma
        return *this;
    }
    Json& Text(std::string_view text)
    {
        Separate();
        out_ += JsonString(text);
        return *this;
    }
    Json& Number(int64_t n)
    {
        Separate();
        out_ += std::to_string(n);
        return *this;
    }
    Json& Bool(bool b)
    {
        Separate();
        out_ += b ? "true" : "false";
        return *this;
    }
    Json& Null()
    {
        Separate();
        out_ += "null";
        return *this;
    }
    // A value written as JSON already.
    Json& Raw(std::string_view json)
    {
        // The text goes in unquoted and unchecked, so it has to be one complete JSON value; the
        // word null is passed this way too.
        Separate();
        out_ += json;
        return *this;
    }
    Json& Field(std::string_view key, std::string_view text) { return Key(key).Text(text); }
    Json& Field(std::string_view key, int64_t n) { return Key(key).Number(n); }
    // Has its own name because a bool given to Field would convert to the integer overload and be
    // written as 1 or 0 instead of true or false.
    Json& BoolField(std::string_view key, bool b) { return Key(key).Bool(b); }

    // Moves the text out, so the writer is not to be used after this call.
    std::string Take() { return std::move(out_); }

  private:
    // Every value and key calls this before writing itself. It also clears the flag, so the next
    // item on the same level gets its comma.
    void Separate()
    {
        if (!first_) out_ += ',';
        first_ = false;
    }
    std::string out_;
    bool first_ = true;
};

void Line(Json& j, const plan::PlanLine& line)
{
    j.Open('{').Field("text", line.text);
    // An error's message is shown without a colour even if the line carries one. The three colour
    // fields are still written, as empty strings, so the object has the same keys in both cases.
    if (line.colour && !line.error) {
        const Rgb background = ColourRgb(*line.colour);
        j.Field("background", CssColour(background))
            .Field("colour", CssColour(TextColourOn(background)))
            .Field("words", ColourWords(*line.colour));
    } else {
        j.Field("background", "").Field("colour", "").Field("words", "");
    }
    j.BoolField("error", line.error.has_value()).Close('}');
}

void ChartLine(Json& j, int32_t x1, int32_t y1, int32_t x2, int32_t y2, std::string_view kind)
{
    j.Open('{')
        .Field("x1", x1)
        .Field("y1", y1)
        .Field("x2", x2)
        .Field("y2", y2)
        .Field("kind", kind)
        .Close('}');
}

// The enumerators index kAnchors in ChartText, so their order and that table's must stay the same.
enum class Anchor { start, middle, end };

void ChartText(Json& j, int32_t x, int32_t y, Anchor anchor, int32_t rotate, std::string_view kind,
               std::string_view text)
{
    static constexpr std::string_view kAnchors[] = {"start", "middle", "end"};
    j.Open('{')
        .Field("x", x)
        .Field("y", y)
        .Field("anchor", kAnchors[static_cast<int>(anchor)])
        .Field("rotate", rotate)
        .Field("kind", kind)
        .Field("text", text)
        .Close('}');
}

// The path through the points that have a series, broken where one lacks it.
template <class Has, class Y>
std::string SeriesPath(const std::vector<plan::ChartPoint>& points, Has has, Y y)
{
    // A missing point ends the current stretch and the next present one starts a new stretch with
    // M. Points at (10,50) and (20,40), then a gap, then (40,30) give "M10 50 L20 40 M40 30". A
    // point between two gaps adds a move without a line, and a series with no points gives an
    // empty string.
    std::string d;
    bool drawing = false;
    for (const plan::ChartPoint& p : points) {
        if (!has(p)) {
            drawing = false;
            continue;
        }
        d += drawing ? " L" : (d.empty() ? "M" : " M");
        d += std::to_string(p.x) + " " + std::to_string(y(p));
        drawing = true;
    }
    return d;
}

std::string WithWords(const std::string& value, std::optional<NamedColour> colour)
{
    // The colour's words go in brackets after the value, so the meaning of the colour also reaches
    // someone who reads the text without seeing it.
    return colour ? value + " (" + std::string(ColourWords(*colour)) + ")" : value;
}

void Chart(Json& j, const plan::SpeedChart& chart)
{
    const plan::ChartArea& plot = chart.plot;
    // A message means that there is no chart to draw. The lines, texts and paths are then empty
    // arrays and each point's marks are null, but the keys stay, and the points' readouts, the
    // legend and the table are written regardless.
    const bool drawn = chart.message.empty();
    j.Open('{')
        .Field("width", chart.width)
        .Field("height", chart.height)
        .Field("title", chart.title)
        .Field("message", chart.message);

    j.Key("lines").Open('[');
    if (drawn) {
        // The range axis alone gets grid lines across the plot. The power axis has its own scale
        // on the right edge, marked by ticks that point outwards.
        for (const plan::ChartTick& t : chart.rangeAxis.ticks)
            ChartLine(j, plot.left, t.position, plot.right, t.position, "grid");
        for (const plan::ChartTick& t : chart.speedAxis.ticks)
            ChartLine(j, t.position, plot.bottom, t.position, plot.bottom + kTickLength, "tick");
        for (const plan::ChartTick& t : chart.rangeAxis.ticks)
            ChartLine(j, plot.left - kTickLength, t.position, plot.left, t.position, "tick");
        for (const plan::ChartTick& t : chart.powerAxis.ticks)
            ChartLine(j, plot.right, t.position, plot.right + kTickLength, t.position, "tick");
        ChartLine(j, plot.left, plot.bottom, plot.right, plot.bottom, "axis");
        ChartLine(j, plot.left, plot.top, plot.left, plot.bottom, "axis");
        ChartLine(j, plot.right, plot.top, plot.right, plot.bottom, "axis");
        if (chart.ratedPower) {
            const int32_t y = chart.ratedPower->position;
            ChartLine(j, plot.left, y, plot.right, y, "rated");
        }
    }
    j.Close(']');

    j.Key("texts").Open('[');
    if (drawn) {
        for (const plan::ChartTick& t : chart.speedAxis.ticks)
            ChartText(j, t.position, plot.bottom + kBelowAxis, Anchor::middle, 0, "tick", t.text);
        for (const plan::ChartTick& t : chart.rangeAxis.ticks)
            ChartText(j, plot.left - kBesideAxis, t.position + kTextMiddle, Anchor::end, 0, "tick",
                      t.text);
        for (const plan::ChartTick& t : chart.powerAxis.ticks)
            ChartText(j, plot.right + kBesideAxis, t.position + kTextMiddle, Anchor::start, 0,
                      "tick", t.text);
        ChartText(j, (plot.left + plot.right) / 2, chart.height - kTextMiddle, Anchor::middle, 0,
                  "caption", chart.speedAxis.caption);
        // The captions of the two value axes are centred on the plot's height, not the box's, and
        // turned in opposite directions at the two edges.
        ChartText(j, kCaptionMargin, (plot.top + plot.bottom) / 2, Anchor::middle, -90,
                  "caption range", chart.rangeAxis.caption);
        ChartText(j, chart.width - kCaptionMargin, (plot.top + plot.bottom) / 2, Anchor::middle, 90,
                  "caption power", chart.powerAxis.caption);
        if (chart.ratedPower) {
            // At the slow end, where the power points lie low and the range
            // points high: the label rarely meets a point there.
            ChartText(j, plot.left + kMarkGap, chart.ratedPower->position - kMarkGap, Anchor::start,
                      0, "rated", chart.ratedPower->text);
        }
    }
    j.Close(']');

    j.Key("paths").Open('[');
    if (drawn) {
        j.Open('{')
            .Field("d", SeriesPath(
                            chart.points, [](const plan::ChartPoint& p) { return p.hasRange; },
                            [](const plan::ChartPoint& p) { return p.rangeY; }))
            .Field("kind", "range")
            .Close('}');
        j.Open('{')
            .Field("d", SeriesPath(
                            chart.points, [](const plan::ChartPoint& p) { return p.hasPower; },
                            [](const plan::ChartPoint& p) { return p.powerY; }))
            .Field("kind", "power")
            .Close('}');
    }
    j.Close(']');

    j.Key("points").Open('[');
    for (const plan::ChartPoint& p : chart.points) {
        // Where a series has no value at this speed, the point's error stands in for it. If both
        // are missing, the two strings are equal and the readout names the error once; if one is
        // missing, the readout gives the other's value and the error.
        const std::string range =
            p.hasRange ? chart.rangeSeries + " " + WithWords(p.rangeText, p.rangeColour) : p.error;
        const std::string power =
            p.hasPower ? chart.powerSeries + " " + WithWords(p.powerText, p.powerColour) : p.error;
        j.Open('{')
            .Field("kmh", p.kmh)
            .Field("x", p.x)
            .Field("readout", p.speedText + ": " + range + (range == power ? "" : ", " + power));
        j.Key("range");
        if (drawn && p.hasRange) {
            j.Open('{')
                .Field("y", p.rangeY)
                .Field("fill", CssColour(ColourRgb(p.rangeColour)))
                .Field("title", p.speedText + ": " + range)
                .Close('}');
        } else {
            j.Null();
        }
        j.Key("power");
        if (drawn && p.hasPower) {
            // The power's colour is optional, unlike the range's, and must be tested before it is
            // dereferenced; an empty fill stands for the neutral colour.
            j.Open('{')
                .Field("y", p.powerY)
                .Field("fill", p.powerColour ? CssColour(ColourRgb(*p.powerColour)) : "")
                .Field("title", p.speedText + ": " + power)
                .Close('}');
        } else {
            j.Null();
        }
        j.Close('}');
    }
    j.Close(']');

    j.Key("legend")
        .Open('[')
        .Open('{')
        .Field("kind", "range")
        .Field("text", chart.rangeSeries)
        .Close('}')
        .Open('{')
        .Field("kind", "power")
        .Field("text", chart.powerSeries)
        .Close('}')
        .Close(']');

    j.Key("table").Open('{').Field("caption", chart.table.caption);
    j.Key("header").Open('[');
    for (const std::string& cell : chart.table.header) j.Text(cell);
    j.Close(']');
    j.Key("rows").Open('[');
    for (const std::vector<std::string>& row : chart.table.rows) {
        j.Open('[');
        for (const std::string& cell : row) j.Text(cell);
        j.Close(']');
    }
    // Closes the rows and the table; the brace after it closes the chart object opened at the top
    // of the function.
    j.Close(']').Close('}');
    j.Close('}');
}

std::string ChartJson(const plan::SpeedChart& chart)
{
    Json j;
    Chart(j, chart);
    return j.Take();
}

// The typed speed's mark, a line across the plot and its label, on a chart
// that is drawn.
void TypedMark(Json& j, const plan::ChartArea& plot, const std::optional<plan::ChartMark>& mark)
{
    if (!mark) {
        j.Null();
        return;
    }
    // In a plot from 50 to 650, a mark at 200 has 150 units on its left and 450 on its right, so
    // its label starts at 204. A mark at 500 gets a label that ends at 496. A mark exactly in the
    // middle has its label on the left.
    const int32_t x = mark->position;
    // The label on the side of the line with more room.
    const bool right = x - plot.left < plot.right - x;
    j.Open('{').Key("line");
    ChartLine(j, x, plot.top, x, plot.bottom, "typed");
    j.Key("text");
    ChartText(j, right ? x + kMarkGap : x - kMarkGap, plot.top + 3 * kMarkGap,
              right ? Anchor::start : Anchor::end, 0, "typed", mark->text);
    j.Close('}');
}

// The view's lines and mark; `chart` is the chart's JSON, or null.
std::string ViewJson(const plan::TourCheck& tour, const plan::ChartArea& plot,
                     const std::optional<plan::ChartMark>& typed, std::string_view chart)
{
    // Both the stateless functions and PlannerView end here, which keeps their texts alike. The
    // chart comes in as finished JSON so that a kept one need not be written again.
    Json j;
    j.Open('{');
    j.Key("arrival");
    Line(j, tour.arrival);
    j.Key("fastest");
    Line(j, tour.fastest);
    j.Key("typed");
    TypedMark(j, plot, typed);
    j.Key("chart").Raw(chart);
    j.Close('}');
    return j.Take();
}

} // namespace

std::string JsonString(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

std::string PlannerViewJson(const plan::TourCheck& tour, const plan::SpeedChart& chart)
{
    // The typed speed's mark is taken out of the chart here, since ChartJson leaves it out.
    return ViewJson(tour, chart.plot, chart.typedSpeed, ChartJson(chart));
}

std::string PlannerViewJson(const TripTexts& trip, std::string_view tourKm,
                            std::string_view reservePercent, const NumberFormat& format)
{
    return PlannerViewJson(plan::CheckTour(trip, tourKm, reservePercent, format),
                           plan::SpeedChartOf(trip, format));
}

std::string PlannerView::Json(const TripTexts& trip, std::string_view tourKm,
                              std::string_view reservePercent, const NumberFormat& format)
{
    // Gives the whole chart without marking it as sent. If Refresh rebuilds the chart here, it
    // clears the sent flag, so the next call of Changes still delivers the new one.
    const Marks marks = Refresh(trip, tourKm, reservePercent, format);
    return ViewJson(marks.tour, chartPlot_, marks.typed, chartJson_);
}

std::string PlannerView::Changes(const TripTexts& trip, std::string_view tourKm,
                                 std::string_view reservePercent, const NumberFormat& format)
{
    const Marks marks = Refresh(trip, tourKm, reservePercent, format);
    // Must be read after Refresh, which clears it when the chart is rebuilt. The first call
    // therefore gives the chart, and later ones give null until a trip text other than the speed,
    // or the number format, changes.
    const bool sent = chartSent_;
    chartSent_ = true;
    return ViewJson(marks.tour, chartPlot_, marks.typed, sent ? "null" : chartJson_);
}

PlannerView::Marks PlannerView::Refresh(const TripTexts& trip, std::string_view tourKm,
                                        std::string_view reservePercent, const NumberFormat& format)
{
    const auto kmh = Index(EditId::kmh);
    // The number format counts as an input of the curve: a change of it rebuilds the chart even
    // when all the texts are the same.
    bool same = curve_.has_value() && format == curveFormat_;
    for (int32_t i = 0; same && i < kEditCount; ++i) {
        // The speed's text is skipped, so typing a new speed keeps the curve. The loop stops at
        // the first other text that differs.
        same = i == kmh || trip[i] == curveTrip_[i];
    }
    const TripValues values = ReadTrip(trip);
    const TypedValue& typed = values[kmh];
    if (!same) {
        curve_ = plan::SpeedCurveOf(trip, format);
        curveFormat_ = format;
        // Copied into strings that this object owns, so the comparison in the next call does not
        // depend on the caller's texts.
        for (int32_t i = 0; i < kEditCount; ++i) curveTrip_[i] = trip[i];
        // The test below compares just the tour and the reserve. Without this reset, a change to
        // another trip text would leave the old trip's fastest line in place.
        fastest_.reset();
        // All of the chart but the typed speed's mark, which alone changes
        // while the curve is kept.
        const plan::SpeedChart chart = plan::SpeedChartOf(*curve_, format);
        // The text, the plot area and the drawn flag describe the same chart and have to be
        // replaced together, because the typed mark is placed by the last two on top of the first.
        chartJson_ = ChartJson(chart);
        chartPlot_ = chart.plot;
        chartDrawn_ = chart.message.empty();
        chartSent_ = false;
    }
    if (!fastest_ || tourKm != fastestTour_ || reservePercent != fastestReserve_) {
        fastest_ = plan::FastestCheck(values, tourKm, reservePercent, format);
        fastestTour_ = tourKm;
        fastestReserve_ = reservePercent;
    }
    // The arrival line depends on the typed speed and is worked out on every call, while the
    // fastest line is copied from the kept one. There is no mark when the chart is not drawn or
    // the speed's text could not be read.
    return {plan::TourCheck{plan::ArrivalCheck(values, tourKm, reservePercent, format), *fastest_},
            chartDrawn_ && !typed.error ? plan::TypedSpeedMark(typed.value, format) : std::nullopt};
}

} // namespace pivek::webplanner
