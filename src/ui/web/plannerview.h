// What the planner's part of the web page shows, as one JSON text for the
// page to draw (webdomplanner.js): the two lines of the tour check with their
// colours, and the chart "Reichweite und Leistungsbedarf nach
// Geschwindigkeit" as drawing primitives (lines, texts, paths and points at
// their places in the chart's box, with their colours and hover texts) and
// its table. Every place, colour and text is worked out here from the tour
// check (tourcheck.h) and the chart (speedchart.h); the page only sets them
// on its elements. Texts are UTF-8 and go into the page as text, never as
// markup.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model.h"
#include "speedchart.h"
#include "speedcurve.h"
#include "tourcheck.h"
#include "utilstr.h"

namespace pivek::webplanner {

// The planner section's own texts.
inline constexpr std::string_view kPlannerHeading = "Tour planen";
inline constexpr std::string_view kTableSummary = "Werte als Tabelle";
inline constexpr std::string_view kChartHelp =
    "Für die Werte einer Geschwindigkeit auf ihren Punkt zeigen oder tippen, oder die Grafik "
    "auswählen und mit den Pfeiltasten wandern.";

// The page's view of the tour check and the chart, as JSON:
//   {"arrival": LINE, "fastest": LINE, "typed": TYPED|null, "chart": CHART}
//   LINE:  {"text", "background", "colour" (CSS colours, "" for none),
//           "words" (the colour in words, "" for none), "error" (true when
//           the text is an error's message)}
//   CHART: {"width", "height", "title", "message" ("" when there is a chart
//           to draw), "lines": [{"x1","y1","x2","y2","kind"}],
//           "texts": [{"x","y","anchor","rotate","kind","text"}],
//           "paths": [{"d","kind"}],
//           "points": [{"kmh","x","readout","range": MARK|null,
//                       "power": MARK|null}],
//           "legend": [{"kind","text"}],
//           "table": {"caption","header":[3],"rows":[[3]...]}}
//   MARK:  {"y","fill" (CSS colour, "" for the neutral one),"title"}
//   TYPED: {"line": {"x1","y1","x2","y2","kind"},
//           "text": {"x","y","anchor","rotate","kind","text"}}, the typed
//           speed's mark on a chart that is drawn: apart from the chart, as
//           the one thing in it that changes with the typed speed.
// `kind` names the class of an element: the page styles each kind.
std::string PlannerViewJson(const plan::TourCheck& tour, const plan::SpeedChart& chart);

// The view of the typed trip, tour length and reserve.
std::string PlannerViewJson(const TripTexts& trip, std::string_view tourKm,
                            std::string_view reservePercent, const NumberFormat& format);

// The same, for a page that asks again on every keystroke. The speed curve
// (41 runs of the model) does not depend on the typed speed, which each of its
// points replaces, nor on the tour and the reserve: while only those change,
// the last curve is drawn again, with the new speed's mark. The fastest
// speed's line (a search of a dozen runs) does not depend on the typed speed
// either: while only the speed changes, the last one is kept. The text is the
// one that the function above gives.
class PlannerView {
  public:
    std::string Json(const TripTexts& trip, std::string_view tourKm,
                     std::string_view reservePercent, const NumberFormat& format);
    // The same text, but with "chart": null while the chart is the one that
    // the last call of Changes gave: for a page that keeps what it has drawn.
    std::string Changes(const TripTexts& trip, std::string_view tourKm,
                        std::string_view reservePercent, const NumberFormat& format);

  private:
    struct Marks {
        plan::TourCheck tour;
        std::optional<plan::ChartMark> typed;
    };
    Marks Refresh(const TripTexts& trip, std::string_view tourKm, std::string_view reservePercent,
                  const NumberFormat& format);

    std::array<std::string, kEditCount> curveTrip_; // the texts but the speed's
    NumberFormat curveFormat_;
    std::optional<plan::SpeedCurve> curve_;
    std::string fastestTour_;
    std::string fastestReserve_;
    std::optional<plan::PlanLine> fastest_; // for curveTrip_ and curveFormat_
    std::string chartJson_;                 // the curve's chart, without the typed speed's mark
    plan::ChartArea chartPlot_;
    bool chartDrawn_ = false;
    bool chartSent_ = false; // chartJson_ given by Changes
};

// `text` as a JSON string, quotes included.
std::string JsonString(std::string_view text);

} // namespace pivek::webplanner
