// The one-column layout of the web page on a narrow screen, worked out from
// the window's description.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "narrowlayout.h"

namespace pivek {
namespace {

TEST(NarrowLayout, EachInputIsCaptionThenBoxAndUnit)
{
    struct Case {
        EditId input;
        const char* unit; // nullptr: the row has none
    };
    const Case cases[] = {
        {EditId::akku, "Label6"},     {EditId::pn, "Label14"}, {EditId::m, "Label4"},
        {EditId::wreib, "Label10"},   {EditId::h, "Label2"},   {EditId::kmh, "Label8"},
        {EditId::nstop, nullptr},     {EditId::cw, nullptr},   {EditId::awind, "Label16"},
        {EditId::vwind, "Label_vwu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EditName(c.input));
        const int i = Index(c.input);
        EXPECT_EQ(NarrowCell(InputLabelOf(c.input)), (GridCell{2 * i + 1, 1, 2}));
        EXPECT_EQ(NarrowCell(BoxOf(c.input)), (GridCell{2 * i + 2, 1, 1}));
        if (c.unit != nullptr) {
            EXPECT_EQ(NarrowCell(c.unit), (GridCell{2 * i + 2, 2, 1}));
        }
    }
}

TEST(NarrowLayout, ResultLinesFollowTheInputsInReadingOrder)
{
    // Top to bottom, and left to right on a line, as the window shows them.
    const char* const order[] = {
        "Label_eakku", "Label_p",  "Label_fgewicht", "Label_mue",      "Label_eh",
        "Label_v",     "Label_wa", "Label_wind",     "Label_leistung", "Label_reichweite"};
    int line = 2 * kEditCount + 1;
    for (const char* name : order) {
        SCOPED_TRACE(name);
        EXPECT_EQ(NarrowCell(name), (GridCell{line++, 1, 2}));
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
