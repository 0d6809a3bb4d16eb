#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plantrip.h"
#include "speedchart.h"

using namespace pivek;
using namespace pivek::plan;

namespace {

using E = EditId;
using C = NamedColour;

const NumberFormat kComma(",");

std::vector<std::string> TickTexts(const ChartAxis& axis)
{
    std::vector<std::string> texts;
    for (const ChartTick& t : axis.ticks) texts.push_back(t.text);
    return texts;
}

const ChartPoint& At(const SpeedChart& chart, int kmh)
{
    return chart.points.at(static_cast<size_t>(kmh - kCurveFirstKmh));
}

TEST(SpeedChart, StartTrip)
{
    const SpeedChart chart = SpeedChartOf(Trip().View(), kComma);
    EXPECT_EQ(chart.title, "Reichweite und Leistungsbedarf nach Geschwindigkeit");
    EXPECT_EQ(chart.message, "");
    ASSERT_EQ(chart.points.size(), 41u);

    // 5 to 45 km/h across the plot area, 12 units a km/h.
    EXPECT_EQ(TickTexts(chart.speedAxis),
              (std::vector<std::string>{"5", "10", "15", "20", "25", "30", "35", "40", "45"}));
    EXPECT_EQ(chart.speedAxis.ticks.front().position, chart.plot.left);
    EXPECT_EQ(chart.speedAxis.ticks.back().position, chart.plot.right);
    EXPECT_EQ(chart.plot.right - chart.plot.left, 480);
    EXPECT_EQ(At(chart, 20).x, chart.plot.left + 15 * 12);

    // Ranges from 16.57 to 166.3 km: 0 to 200 by 50; powers up to 546 W
    // with the rated 250 W: 0 to 600 by 200.
    EXPECT_EQ(TickTexts(chart.rangeAxis),
              (std::vector<std::string>{"0", "50", "100", "150", "200"}));
    EXPECT_EQ(TickTexts(chart.powerAxis), (std::vector<std::string>{"0", "200", "400", "600"}));
    EXPECT_EQ(chart.rangeAxis.ticks.front().position, chart.plot.bottom);
    EXPECT_EQ(chart.rangeAxis.ticks.back().position, chart.plot.top);
    const int32_t height = chart.plot.bottom - chart.plot.top; // 260
    EXPECT_EQ(height, 260);
    EXPECT_EQ(chart.rangeAxis.ticks[2].position, chart.plot.bottom - 130);

    // The worked example at 20 km/h: 87.1548 km of 200, 86.142 W of 600.
    const ChartPoint& p = At(chart, 20);
    EXPECT_EQ(p.speedText, "20 km/h");
    EXPECT_EQ(p.rangeText, "87,15 km");
    EXPECT_EQ(p.powerText, "86 W");
    EXPECT_EQ(p.rangeY, chart.plot.bottom - 113); // 260 * 87.1548 / 200 = 113.3
    EXPECT_EQ(p.powerY, chart.plot.bottom - 37);  // 260 * 86.142 / 600 = 37.3
    EXPECT_EQ(p.rangeColour, C::clGreen);
    EXPECT_EQ(p.powerColour, C::clGreen);
    EXPECT_EQ(At(chart, 45).powerColour, C::clRed);
    EXPECT_EQ(At(chart, 45).rangeColour, C::clYellow);

    // The range falls and the power rises with the speed: y grows and shrinks.
    for (int kmh = 6; kmh <= 45; ++kmh) {
        EXPECT_GE(At(chart, kmh).rangeY, At(chart, kmh - 1).rangeY) << kmh;
        EXPECT_LE(At(chart, kmh).powerY, At(chart, kmh - 1).powerY) << kmh;
    }

    ASSERT_TRUE(chart.ratedPower);
    EXPECT_EQ(chart.ratedPower->text, "Nennleistung 250 W");
    EXPECT_EQ(chart.ratedPower->position, chart.plot.bottom - 108); // 260 * 250 / 600 = 108.3
    ASSERT_TRUE(chart.typedSpeed);
    EXPECT_EQ(chart.typedSpeed->text, "Eingabe 20 km/h");
    EXPECT_EQ(chart.typedSpeed->position, At(chart, 20).x);
}

TEST(SpeedChart, TextAlternative)
{
    const SpeedChart chart = SpeedChartOf(Trip({{E::pn, "0"}}).View(), kComma);
    EXPECT_EQ(chart.table.caption, chart.title);
    EXPECT_EQ(chart.table.header,
              (std::vector<std::string>{"Geschwindigkeit", "Reichweite", "Leistungsbedarf"}));
    ASSERT_EQ(chart.table.rows.size(), 41u);
    // No rated power: the power without a colour, and no line for it.
    EXPECT_EQ(chart.table.rows[15],
              (std::vector<std::string>{"20 km/h", "87,15 km (grün)", "86 W"}));
    EXPECT_EQ(chart.table.rows[25],
              (std::vector<std::string>{"30 km/h", "47,90 km (gelb)", "202 W"}));
    EXPECT_FALSE(chart.ratedPower);

    const SpeedChart withMotor = SpeedChartOf(Trip({{E::kmh, "35"}}).View(), kComma);
    EXPECT_EQ(withMotor.table.rows[30],
              (std::vector<std::string>{"35 km/h", "34,63 km (gelb)", "290 W (rot)"}));
}

TEST(SpeedChart, TypedSpeedMarkedOnlyWithinTheCurve)
{
    const struct {
        const char* kmh;
        bool marked;
        const char* text;
    } cases[] = {{"5", true, "Eingabe 5 km/h"},
                 {"45", true, "Eingabe 45 km/h"},
                 {"22,5", true, "Eingabe 22,5 km/h"},
                 {"4.9", false, ""},
                 {"50", false, ""},
                 {"abc", false, ""}, // 0 km/h
                 {"1e9999", false, ""}};
    for (const auto& c : cases) {
        const SpeedChart chart = SpeedChartOf(Trip({{E::kmh, c.kmh}}).View(), kComma);
        EXPECT_EQ(chart.typedSpeed.has_value(), c.marked) << c.kmh;
        if (chart.typedSpeed) {
            EXPECT_EQ(chart.typedSpeed->text, c.text);
        }
    }
    const SpeedChart half = SpeedChartOf(Trip({{E::kmh, "22.5"}}).View(), kComma);
    EXPECT_EQ(half.typedSpeed->position, half.plot.left + 210); // 17.5 * 12
}

TEST(SpeedChart, NegativeRangesBelowZero)
{
    // 50 Wh do not even cover the climb: negative ranges at every speed.
    const SpeedChart chart = SpeedChartOf(Trip({{E::akku, "50"}}).View(), kComma);
    ASSERT_FALSE(chart.rangeAxis.ticks.empty());
    EXPECT_EQ(chart.rangeAxis.ticks.back().text, "0");
    EXPECT_EQ(chart.rangeAxis.ticks.back().position, chart.plot.top);
    for (const ChartPoint& p : chart.points) EXPECT_EQ(p.rangeColour, C::clRed) << p.kmh;
}

TEST(SpeedChart, FailuresShowTheMessage)
{
    // Every speed fails: nothing to draw, the message in place of the chart.
    const SpeedChart none = SpeedChartOf(Trip({{E::akku, "1e5000"}}).View(), kComma);
    EXPECT_EQ(none.message, "Gleitkommaüberlauf");
    EXPECT_TRUE(none.rangeAxis.ticks.empty());
    EXPECT_EQ(none.table.rows[0],
              (std::vector<std::string>{"5 km/h", "Gleitkommaüberlauf", "Gleitkommaüberlauf"}));

    // Some speeds fail: those points carry the message, the others are drawn.
    const SpeedChart some = SpeedChartOf(Trip({{E::m, "1e4930"}, {E::h, "0"}}).View(), kComma);
    EXPECT_EQ(some.message, "");
    EXPECT_TRUE(At(some, 5).hasRange);
    EXPECT_FALSE(At(some, 6).hasRange);
    EXPECT_EQ(At(some, 6).error, "Gleitkommaüberlauf");

    // Powers from near the bottom of the extended range (a negative mass on a
    // steep friction angle) to a rated power near its top: the span of the
    // power axis overflows, and nothing is drawn.
    const SpeedChart huge = SpeedChartOf(
        Trip({{E::m, "-1e4925"}, {E::wreib, "89.9999"}, {E::pn, "1e4932"}}).View(), kComma);
    EXPECT_TRUE(At(huge, 5).hasPower);
    EXPECT_EQ(At(huge, 5).powerY, 0);
    EXPECT_TRUE(huge.powerAxis.ticks.empty());
    EXPECT_EQ(huge.message, "Gleitkommaüberlauf");
    EXPECT_FALSE(huge.typedSpeed);
}

} // namespace
