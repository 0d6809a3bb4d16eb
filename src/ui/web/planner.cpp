#include "planner.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <array>
#include <cstdlib>
#include <string>

#include "piveku.h"
#include "plannerview.h"
#include "tourcheck.h"

extern "C" {
// The page's side, in webdomplanner.js.
void pivek_dom_planner_open(const char* texts);
char* pivek_dom_planner_text(int box);
void pivek_dom_planner_show(const char* view);
}

namespace pivek::webplanner {

namespace {

const TForm_pivek* theWindow = nullptr;
bool opened = false;
PlannerView theView;

// The section comes after the first paint that shows the window with its
// results: the planner's start (the chart's model runs, its drawing and the
// table) would otherwise delay them. A page that paints no frames (hidden)
// gets it after this many milliseconds.
constexpr double kLatestOpen = 200;

// The planner's boxes, as pivek_dom_planner_text numbers them.
constexpr int kTourBox = 0;
constexpr int kReserveBox = 1;

std::string BoxText(int box)
{
    char* text = pivek_dom_planner_text(box);
    std::string result(text != nullptr ? text : "");
    std::free(text);
    return result;
}

// The section's fixed texts, for the page to build it with.
std::string SectionTexts()
{
    const auto box = [](std::string_view id, std::string_view caption, std::string_view unit,
                        std::string_view start) {
        return "{\"id\":" + JsonString(id) + ",\"caption\":" + JsonString(caption) +
               ",\"unit\":" + JsonString(unit) + ",\"start\":" + JsonString(start) + "}";
    };
    return "{\"heading\":" + JsonString(kPlannerHeading) +
           ",\"chartTitle\":" + JsonString(plan::kSpeedChartTitle) +
           ",\"chartHelp\":" + JsonString(kChartHelp) +
           ",\"tableSummary\":" + JsonString(kTableSummary) + ",\"boxes\":[" +
           box("tour", plan::kTourLengthCaption, plan::kTourLengthUnit, plan::kTourLengthStart) +
           "," + box("reserve", plan::kReserveCaption, plan::kReserveUnit, plan::kReserveStart) +
           "]}";
}

void OpenNow()
{
    if (opened || theWindow == nullptr) return;
    opened = true;
    pivek_dom_planner_open(SectionTexts().c_str());
    Update();
}

void OpenSoon(void*)
{
    OpenNow();
}

// In the animation frame the window is about to be painted: a task after
// it comes after the paint.
EM_BOOL BeforePaint(double, void*)
{
    emscripten_set_timeout(OpenSoon, 0, nullptr);
    return EM_FALSE;
}

} // namespace

void Open(const TForm_pivek& window)
{
    theWindow = &window;
    emscripten_request_animation_frame(BeforePaint, nullptr);
    emscripten_set_timeout(OpenSoon, kLatestOpen, nullptr);
}

void Update()
{
    if (!opened) return;
    std::array<std::string, kEditCount> texts;
    TripTexts trip;
    for (int i = 0; i < kEditCount; ++i) {
        texts[i] = theWindow->EditBox(static_cast<EditId>(i))->Text();
        trip[i] = texts[i];
    }
    const std::string tour = BoxText(kTourBox);
    const std::string reserve = BoxText(kReserveBox);
    pivek_dom_planner_show(theView.Changes(trip, tour, reserve, WindowNumberFormat()).c_str());
}

} // namespace pivek::webplanner

extern "C" {

EMSCRIPTEN_KEEPALIVE void pivek_web_planner_changed()
{
    pivek::webplanner::Update();
}

} // extern "C"
