#include <string>

#include <gtest/gtest.h>

#include "tripline.h"
#include "utilstr.h"

using namespace pivek;

namespace {

TEST(LoadTrip, SplitsAtTabsInRowOrder)
{
    MemoryWindow w;
    LoadTrip("1\t2\t3\t4\t5\t6\t7\t8\t9\t10", w);
    for (int i = 0; i < kEditCount; ++i) EXPECT_EQ(w.edits[i], std::to_string(i + 1));
}

TEST(LoadTrip, MissingTextsAreEmptyAndOtherBytesBelongToTheText)
{
    MemoryWindow w;
    LoadTrip("500\t 250", w);
    EXPECT_EQ(w.edits[0], "500");
    EXPECT_EQ(w.edits[1], " 250");
    for (int i = 2; i < kEditCount; ++i) EXPECT_EQ(w.edits[i], "") << i;

    LoadTrip("1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\r", w);
    EXPECT_EQ(w.edits[9], "10\t11"); // a tenth text with a TAB in it
    LoadTrip("7\r\r", w);
    EXPECT_EQ(w.edits[0], "7\r"); // only one carriage return is dropped
    LoadTrip("", w);
    for (int i = 0; i < kEditCount; ++i) EXPECT_EQ(w.edits[i], "") << i;
}

// pivek-calc holds a line once: the texts it hands to the calculation are
// views of the line itself, however long it is.
TEST(SplitTrip, TheTextsAreViewsOfTheLine)
{
    const std::string line = std::string(5'000'000, '7') + "\t250\t\t1\r";
    const TripTexts texts = SplitTrip(line);
    EXPECT_EQ(texts[0].data(), line.data());
    EXPECT_EQ(texts[0].size(), 5'000'000u);
    EXPECT_EQ(texts[1].data(), line.data() + 5'000'001);
    EXPECT_EQ(texts[1], "250");
    EXPECT_EQ(texts[3], "1");
    EXPECT_EQ(texts[3].data() + 1, line.data() + line.size() - 1); // the '\r' left out
}

TEST(EvaluateTrip, EachLineOnAFreshWindow)
{
    std::string out;
    EvaluateTrip("500\t250\t100\t0.5\t300\t45\t100\t0.75\t0.5\t0", TripOptions{}, out);
    EvaluateTrip("\t0", TripOptions{}, out); // nothing of the first run carries over
    EXPECT_EQ(out,
              "E= 1800 kJ  (100 %)\tF= 981 N\tmue= 0.00873,  Fr= 8.6 N  (8 %)  Pr= 107 W\t"
              "Wh= 294 kJ  (16 %)\tv= 12.5 m/s\tWa= 781 kJ  (43 %)\tFw= 35.2 N  (32 %)  Pw= 439 W\t"
              "Reichweite: 16.57 km\tLeistung (Reibung+Luftwiderstand) Prw: 546 W (219%)\t"
              "clYellow\tclRed\t\n"
              "E= 0 kJ  (100 %)\tF= 0 N\tLabel_mue\tLabel_eh\tLabel_v\tLabel_wa\tLabel2\t"
              "Reichweite: 0 km\t\tclRed\t-\t\n");
}

TEST(EvaluateTrip, AFailedRunPrintsWhatItWroteAndTheMessage)
{
    std::string out;
    EvaluateTrip("500\t250\t100\t1e21", TripOptions{}, out);
    EXPECT_EQ(out, "KNm\tLabel_fgewicht\tLabel_mue\tLabel_eh\tLabel_v\tLabel_wa\tLabel2\t"
                   "Reichweite\tLabel_leistung\t-\t-\tUngültige Gleitkommaoperation\n");
}

} // namespace
