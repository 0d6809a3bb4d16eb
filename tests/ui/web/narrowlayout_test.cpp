// The one-column layout of the web page on a narrow screen, worked out from
// the window's description.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "narrowlayout.h"

namespace pivek {
namespace {

TEST(NarrowLayout, TheSummaryLinesComeFirstInTheBar)
{
    EXPECT_EQ(NarrowCell("Label_leistung"), (GridCell{1, 1, 4}));
    EXPECT_EQ(NarrowCell("Label_reichweite"), (GridCell{2, 1, 4}));
    for (const ControlRow& row : kControls) {
        const bool summary = row.name == "Label_leistung" || row.name == "Label_reichweite";
        EXPECT_EQ(InSummaryBar(row.link), summary) << row.name;
    }
}

TEST(NarrowLayout, EachInputIsCaptionThenHintLineThenBoxAndUnits)
{
    struct Case {
        EditId input;
        const char* unit;    // nullptr: the row has none
        const char* further; // a second unit after the first
    };
    const Case cases[] = {
        {EditId::akku, "Label6", nullptr},   {EditId::pn, "Label14", "Label_p"},
        {EditId::m, "Label4", nullptr},      {EditId::wreib, "Label10", nullptr},
        {EditId::h, "Label2", nullptr},      {EditId::kmh, "Label8", nullptr},
        {EditId::nstop, nullptr, nullptr},   {EditId::cw, nullptr, nullptr},
        {EditId::awind, "Label16", nullptr}, {EditId::vwind, "Label_vwu", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EditName(c.input));
        const int caption = 3 + 3 * Index(c.input);
        EXPECT_EQ(NarrowCell(InputLabelOf(c.input)), (GridCell{caption, 1, 3}));
        EXPECT_EQ(NarrowCell(BoxOf(c.input)), (GridCell{caption + 2, 1, 1}));
        if (c.unit != nullptr) {
            EXPECT_EQ(NarrowCell(c.unit), (GridCell{caption + 2, 2, c.further ? 1 : 2}));
        }
        if (c.further != nullptr) {
            EXPECT_EQ(NarrowCell(c.further), (GridCell{caption + 2, 3, 1}));
        }
    }
    EXPECT_EQ(kNarrowAfterInputsLine, 3 + 3 * kEditCount);
}

TEST(NarrowLayout, ResultLinesFollowTheInputsInReadingOrder)
{
    // Top to bottom, and left to right on a line, as the window shows them,
    // after the line the page keeps for what follows the inputs.
    const char* const order[] = {"Label_eakku", "Label_fgewicht", "Label_mue", "Label_eh",
                                 "Label_v",     "Label_wa",       "Label_wind"};
    int line = kNarrowAfterInputsLine + 1;
    for (const char* name : order) {
        SCOPED_TRACE(name);
        EXPECT_EQ(NarrowCell(name), (GridCell{line++, 1, 4}));
    }
}

TEST(NarrowLayout, NoTwoControlsShareACell)
{
    std::set<std::pair<int, int>> taken;
    for (const ControlRow& row : kControls) {
        const GridCell cell = NarrowCell(row.link);
        EXPECT_GT(cell.line, 0) << row.name;
        for (int column = cell.column; column < cell.column + cell.span; ++column) {
            EXPECT_TRUE(taken.insert({cell.line, column}).second) << row.name;
        }
    }
}

TEST(NarrowLayout, AnUnknownNameHasNoCell)
{
    EXPECT_EQ(NarrowCell("Label_nichtda").line, 0);
}

} // namespace
} // namespace pivek
