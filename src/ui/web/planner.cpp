#include "planner.h"

#include <emscripten/emscripten.h>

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
PlannerView theView;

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

} // namespace

void Open(const TForm_pivek& window)
{
    theWindow = &window;
    pivek_dom_planner_open(SectionTexts().c_str());
    Update();
}

void Update()
{
    if (theWindow == nullptr) return;
    std::array<std::string, kEditCount> texts;
    TripTexts trip;
    for (int i = 0; i < kEditCount; ++i) {
        texts[i] = theWindow->EditBox(static_cast<EditId>(i))->Text();
        trip[i] = texts[i];
    }
    const std::string tour = BoxText(kTourBox);
    const std::string reserve = BoxText(kReserveBox);
    pivek_dom_planner_show(theView.Json(trip, tour, reserve, WindowNumberFormat()).c_str());
}

} // namespace pivek::webplanner

extern "C" {

EMSCRIPTEN_KEEPALIVE void pivek_web_planner_changed()
{
    pivek::webplanner::Update();
}

} // extern "C"
