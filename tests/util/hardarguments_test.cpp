// The hardest arguments found for the correctly rounded functions
// (data/hard_arguments.txt, its path given by the build): each result as
// the file has it, by the whole function and by the slow path alone, each
// closeness as the file states it, and the slow path's undecided end
// reached where the first precisions are too narrow for them.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "detail/bigfloat.h"
#include "detail/bigfloatseries.h"
#include "detail/roundedfunctions.h"
#include "extendedtesting.h"
#include "floatmode.h"
#include "hardarguments.h"

using namespace pivek;

namespace {

const std::vector<HardArgument>& Entries()
{
    static const std::vector<HardArgument> entries = ReadHardArguments(PIVEK_HARD_ARGUMENTS_FILE);
    return entries;
}

using detail::SlowPathLimbs;

Extended Slow(const std::string& function, Extended x, SlowPathLimbs limbs = {})
{
    if (function == "ln") return detail::LnSlow(x, limbs);
    if (function == "2^f-1") return detail::TwoPowerMinusOneSlow(x, limbs);
    return detail::TanSlow(x, limbs);
}

detail::BigFloat Exact(const std::string& function, Extended x, int limbs)
{
    if (function == "ln") return detail::LnTimesBig(detail::kLn2, x, limbs);
    if (function == "2^f-1") return detail::TwoPowerMinusOneBig(x, limbs);
    return detail::TanBig(x, limbs);
}

std::string Name(const HardArgument& h)
{
    return h.function + "(" + BitsText(h.argument) + ")";
}

TEST(HardArguments, EveryFunctionHasSome)
{
    for (const char* function : {"ln", "2^f-1", "tan"}) {
        const auto count =
            std::count_if(Entries().begin(), Entries().end(),
                          [&](const HardArgument& h) { return h.function == function; });
        EXPECT_GE(count, 5) << function;
    }
}

TEST(HardArguments, ResultsAsKept)
{
    SetExtendedFloatMode();
    for (const HardArgument& h : Entries()) {
        EXPECT_EQ(BitsText(EvaluateRounded(h.function, h.argument)), BitsText(h.result)) << Name(h);
        EXPECT_EQ(BitsText(Slow(h.function, h.argument)), BitsText(h.result)) << Name(h);
        Extended fast;
        if (h.function == "tan" && detail::TanFast(h.argument, fast)) {
            EXPECT_EQ(BitsText(fast), BitsText(h.result)) << "fast path, " << Name(h);
        }
    }
}

// The closeness each line states, from 8 limbs (far more than it needs).
TEST(HardArguments, ClosenessAsStated)
{
    for (const HardArgument& h : Entries())
        EXPECT_NEAR(Closeness(Exact(h.function, h.argument, 8)), h.closeness, 0.06) << Name(h);
}

// With 2 limbs the slow path has 128 - kLostBits = 104 certain bits: a
// result within 2^-42 units of a half-way point stays undecided there, and
// with the precision capped at 2 limbs that is the error; allowed to double
// once, it gives the result.
TEST(HardArguments, UndecidedAtTheCapIsAnError)
{
    SetExtendedFloatMode();
    int reached = 0;
    for (const HardArgument& h : Entries()) {
        if (h.closeness <= 43) continue;
        ++reached;
        EXPECT_THROW(Slow(h.function, h.argument, SlowPathLimbs{2, 2}), detail::RoundingUndecided)
            << Name(h);
        EXPECT_EQ(BitsText(Slow(h.function, h.argument, SlowPathLimbs{2, 4})), BitsText(h.result))
            << Name(h);
    }
    EXPECT_GT(reached, 0) << "no entry close enough to a half-way point";
}

} // namespace
