// The software extended real against the x87 unit, bit for bit: + - * /
// (the raw result and the checked operation's value or error kind),
// negation, the comparisons and the conversions from and to integers, on
// the hard cases and on random operand pairs.
//
// The count of random pairs per operation is 10^6, or what the environment
// variable PIVEK_DIFF_PAIRS says (scripts/extended-diff-long.sh runs 10^8).
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extendeddiff.h"

using namespace pivek;
using namespace pivek::diff;
using detail::ExtendedBits;

namespace {

// Checks all four operations on (a, b) and (b, a); reports at most a few
// differences in all.
class Checker {
  public:
    void Pair(ExtendedBits a, ExtendedBits b)
    {
        for (Op op : kOps) {
            One(op, a, b);
            One(op, b, a);
        }
    }
    void One(Op op, ExtendedBits a, ExtendedBits b)
    {
        ++checked_;
        const std::string d = Differences(op, a, b);
        if (!d.empty() && ++failures_ <= 10) ADD_FAILURE() << d;
    }
    long long checked() const { return checked_; }

  private:
    long long checked_ = 0;
    long long failures_ = 0;
};

constexpr ExtendedBits Bits(uint16_t signExponent, uint64_t significand)
{
    return {significand, signExponent};
}
ExtendedBits Negated(ExtendedBits b)
{
    return {b.significand, static_cast<uint16_t>(b.signExponent ^ 0x8000)};
}

constexpr uint64_t kTop = 1ull << 63;
constexpr uint16_t kOne = 16383; // the biased exponent of 1

// Magnitudes where rounding, the range or the signs of zero decide.
const ExtendedBits kSpecial[] = {
    Bits(0, 0),                         // zero
    Bits(0, 1),                         // the least subnormal
    Bits(0, 2),                         //
    Bits(0, 3),                         //
    Bits(0, kTop - 1),                  // the largest subnormal
    Bits(0, 0x5555555555555555),        // a subnormal
    Bits(1, kTop),                      // the least normal value
    Bits(1, kTop + 1),                  //
    Bits(1, ~0ull),                     //
    Bits(2, kTop),                      //
    Bits(64, kTop + 1),                 // 2^-16319: products near the subnormal range
    Bits(kOne - 64, kTop),              // 2^-64, half a unit of 1
    Bits(kOne - 65, kTop),              // 2^-65
    Bits(kOne - 64, kTop + 1),          // just above half a unit of 1
    Bits(kOne - 1, ~0ull),              // just below 1
    Bits(kOne, kTop),                   // 1
    Bits(kOne, kTop + 1),               // 1 + 2^-63
    Bits(kOne, kTop + 2),               //
    Bits(kOne, kTop | (kTop >> 1)),     // 1.5
    Bits(kOne + 1, kTop | (kTop >> 1)), // 3
    Bits(kOne + 2, kTop | (kTop >> 2)), // 5
    Bits(kOne + 3, 0xA000000000000000), // 10
    Bits(kOne + 63, kTop),              // 2^63
    Bits(kOne + 63, ~0ull),             // 2^64 - 1
    Bits(kOne + 64, kTop),              // 2^64
    Bits(kOne + 63, kTop + 1),          // 2^63 + 1: times 3 an exact tie
    Bits(kOne - 1, 0xCCCCCCCCCCCCCCCD), // 0.1 (rounded up)
    Bits(kOne + 1, 0xE666666666666666), // 3.6
    Bits(kOne - 1, 0xAAAAAAAAAAAAAAAB), // 2/3
    Bits(0x7FFE, kTop),                 // 2^16383, the top binade
    Bits(0x7FFE, ~0ull - 1),            //
    Bits(0x7FFE, ~0ull),                // the largest finite value
    Bits(0x7FFD, ~0ull),                // half of it
    Bits(0x7FFF, kTop),                 // infinity
    Bits(0x7FFF, 0xC000000000000000),   // a NaN
    Bits(0x7FFF, 0x8000000000000001),   // a signalling NaN
};

TEST(SoftExtended, SpecialValuesPairwise)
{
    std::vector<ExtendedBits> values;
    for (ExtendedBits b : kSpecial) {
        values.push_back(b);
        values.push_back(Negated(b));
    }
    Checker check;
    for (ExtendedBits a : values) {
        for (ExtendedBits b : values) {
            for (Op op : kOps) check.One(op, a, b);
        }
    }
    EXPECT_EQ(check.checked(), 4LL * static_cast<long long>(values.size() * values.size()));
}

struct HardCase {
    const char* what;
    ExtendedBits a, b;
};

// Cases chosen for what they probe; each runs with all four operations and
// both operand orders, and with the signs of both operands flipped.
const HardCase kHardCases[] = {
    {"tie in a sum, to even: stays", Bits(kOne, kTop), Bits(kOne - 64, kTop)},
    {"tie in a sum, to even: up", Bits(kOne, kTop + 1), Bits(kOne - 64, kTop)},
    {"just above the tie", Bits(kOne, kTop), Bits(kOne - 64, kTop + 1)},
    {"tie below 1 in a difference", Bits(kOne, kTop), Bits(kOne - 65, kTop)},
    {"tie at the top of the range: overflow", Bits(0x7FFE, ~0ull), Bits(0x7FFE - 64, kTop)},
    {"just below the overflowing tie", Bits(0x7FFE, ~0ull), Bits(0x7FFE - 64, ~0ull)},
    {"product just below the overflow", Bits(0x7FFD, ~0ull), Bits(kOne + 1, kTop)},
    {"product just above the overflow", Bits(0x7FFE, ~0ull), Bits(kOne, kTop + 1)},
    {"quotient just above the overflow", Bits(0x7FFE, ~0ull), Bits(kOne - 1, ~0ull)},
    {"product an exact tie", Bits(kOne + 63, kTop + 1), Bits(kOne + 1, kTop | (kTop >> 1))},
    {"half the least subnormal: to zero", Bits(0, 1), Bits(kOne - 1, kTop)},
    {"1.5 least subnormals: to 2", Bits(0, 3), Bits(kOne - 1, kTop)},
    {"2.5 least subnormals: to 2", Bits(0, 5), Bits(kOne - 1, kTop)},
    {"just above half the least subnormal", Bits(0, 1), Bits(kOne - 1, kTop + 1)},
    {"least normal halved: subnormal, exact", Bits(1, kTop), Bits(kOne - 1, kTop)},
    {"least normal times 1 - 2^-64: rounds back up", Bits(1, kTop), Bits(kOne - 1, ~0ull)},
    {"largest subnormal times 1 + 2^-63: carries into the normal range", Bits(0, kTop - 1),
     Bits(kOne, kTop + 1)},
    {"subnormal quotient on the grid, tie", Bits(1, kTop + 1), Bits(kOne + 63, kTop)},
    {"subnormal quotient 2^-16446 * 3", Bits(2, kTop | (kTop >> 1)), Bits(kOne + 64, kTop)},
    {"cancellation to the least subnormal", Bits(1, kTop + 1), Bits(1, kTop)},
    {"cancellation into the subnormals", Bits(2, kTop), Bits(1, ~0ull)},
    {"total cancellation: +0", Bits(kOne, kTop + 1), Bits(kOne, kTop + 1)},
    {"cancellation of 63 bits", Bits(kOne, kTop + 1), Bits(kOne, kTop)},
    {"cancellation across a binade", Bits(kOne, kTop), Bits(kOne - 1, ~0ull)},
    {"the largest against the least", Bits(0x7FFE, ~0ull), Bits(0, 1)},
    {"1 against the least subnormal", Bits(kOne, kTop), Bits(0, 1)},
    {"1 against 2^-66", Bits(kOne, kTop), Bits(kOne - 66, kTop)},
    {"2^64 against 1/2: a tie", Bits(kOne + 64, kTop), Bits(kOne - 1, kTop)},
    {"2^64 against 1/2 + ulp", Bits(kOne + 64, kTop), Bits(kOne - 1, kTop + 1)},
    {"2^63 + 1 against 1/2 (odd)", Bits(kOne + 63, kTop + 1), Bits(kOne - 1, kTop)},
    {"one third", Bits(kOne, kTop), Bits(kOne + 1, kTop | (kTop >> 1))},
    {"3.6 by 3.6", Bits(kOne + 1, 0xE666666666666666), Bits(kOne + 1, 0xE666666666666666)},
    {"a pseudo-subnormal", Bits(0, kTop | 5), Bits(kOne, kTop | 3)},
    {"an unnormal", Bits(kOne, 5), Bits(kOne, kTop)},
    {"a pseudo-infinity", Bits(0x7FFF, 0), Bits(kOne, kTop)},
};

TEST(SoftExtended, HardCases)
{
    Checker check;
    for (const HardCase& c : kHardCases) {
        SCOPED_TRACE(c.what);
        check.Pair(c.a, c.b);
        check.Pair(Negated(c.a), c.b);
        check.Pair(c.a, Negated(c.b));
        check.Pair(Negated(c.a), Negated(c.b));
    }
    EXPECT_GT(check.checked(), 0);
}

// All quotients and products of small odd significands at the bottom of the
// range: the halfway cases on the subnormal grid, every rounding direction.
TEST(SoftExtended, HalfwayCasesOnTheSubnormalGrid)
{
    Checker check;
    for (uint64_t m = 1; m < 64; ++m) {
        for (int e = 0; e < 70; ++e) {
            const ExtendedBits tiny = Bits(static_cast<uint16_t>(e), e == 0 ? m : kTop | m << 50);
            for (uint64_t d = 2; d <= 9; ++d) {
                const int lead = __builtin_clzll(d);
                const ExtendedBits factor =
                    Bits(static_cast<uint16_t>(kOne + 63 - lead), d << lead); // d itself
                check.One(Op::Div, tiny, factor);
                check.One(Op::Mul, tiny, Bits(kOne - 1, kTop | (d << 58))); // below 1
            }
        }
    }
    EXPECT_GT(check.checked(), 0);
}

long long RandomPairCount()
{
    const char* text = std::getenv("PIVEK_DIFF_PAIRS");
    return text ? std::atoll(text) : 1000000;
}

// A random operand: mostly finite values over the whole range, with a share
// of subnormals, zeros, infinities and values with an exponent close to
// `near` (for cancellations and ties).
ExtendedBits RandomOperand(std::mt19937_64& random, int near)
{
    const uint64_t r = random();
    const uint64_t m = random();
    const uint16_t sign = (r & 1) ? 0x8000 : 0;
    const unsigned kind = static_cast<unsigned>((r >> 1) % 64);
    uint16_t biased;
    uint64_t significand = m | kTop;
    if (kind < 24) {
        biased = static_cast<uint16_t>(1 + (r >> 8) % 0x7FFE); // anywhere
    } else if (kind < 44) {
        const int e = near + static_cast<int>((r >> 8) % 140) - 70;
        biased = static_cast<uint16_t>(e < 1 ? 1 : (e > 0x7FFE ? 0x7FFE : e));
    } else if (kind < 50) {
        biased = static_cast<uint16_t>(1 + (r >> 8) % 140); // near the subnormals
    } else if (kind < 56) {
        biased = static_cast<uint16_t>(0x7FFE - (r >> 8) % 140); // near the top
    } else if (kind < 60) {
        biased = 0; // subnormal
        significand = m >> (1 + (r >> 8) % 63);
    } else if (kind < 62) {
        // few significant bits: exact results and ties
        biased = static_cast<uint16_t>(kOne + static_cast<int>((r >> 8) % 200) - 100);
        significand = kTop | ((m >> 56) << 55);
    } else if (kind < 63) {
        biased = 0;
        significand = 0;
    } else {
        biased = 0x7FFF;
        significand = kTop;
    }
    return Bits(static_cast<uint16_t>(sign | biased), significand);
}

TEST(SoftExtended, RandomPairs)
{
    const long long pairs = RandomPairCount();
    std::mt19937_64 random(20261216);
    Checker check;
    for (Op op : kOps) {
        for (long long i = 0; i < pairs; ++i) {
            const ExtendedBits a = RandomOperand(random, static_cast<int>(random() % 0x7FFF));
            const int near = op == Op::Add || op == Op::Sub
                                 ? (a.signExponent & 0x7FFF)
                                 : static_cast<int>(kOne + kOne - (a.signExponent & 0x7FFF));
            const ExtendedBits b = RandomOperand(random, near);
            check.One(op, a, b);
        }
    }
    std::printf("[ soft/x87  ] %lld random pairs per operation, %lld operations compared\n", pairs,
                check.checked());
    EXPECT_EQ(check.checked(), 4 * pairs);
}

TEST(SoftExtended, IntegerConversions)
{
    std::mt19937_64 random(7);
    std::vector<int64_t> values = {0,         1,
                                   -1,        2,
                                   3,         10,
                                   -10,       INT64_MAX,
                                   INT64_MIN, INT64_MAX - 1,
                                   1LL << 53, (1LL << 53) + 1,
                                   1LL << 62};
    for (int i = 0; i < 100000; ++i)
        values.push_back(static_cast<int64_t>(random() >> (random() % 64)));
    for (int64_t v : values) {
        for (int64_t w : {v, v == INT64_MIN ? v : -v}) {
            const HardExtended h = w;
            const SoftExtended s = w;
            ASSERT_TRUE(h.Bits() == s.Bits()) << w;
            ASSERT_EQ(static_cast<int64_t>(h), static_cast<int64_t>(s)) << w;
            ASSERT_EQ(static_cast<int64_t>(h / 3), static_cast<int64_t>(s / 3)) << w;
        }
        const uint64_t u = static_cast<uint64_t>(v) * 3;
        ASSERT_TRUE(HardExtended(u).Bits() == SoftExtended(u).Bits()) << u;
    }
    // Conversions to signed integers truncate towards zero; beyond the range
    // the software one gives the least value, as the x87 unit's "integer
    // indefinite" (which C++ leaves undefined, so the x87 side is not asked).
    const HardExtended two31 = HardExtended::FromBits(kOne + 31, kTop);
    const HardExtended two63 = HardExtended::FromBits(kOne + 63, kTop);
    for (int i = 0; i < 200000; ++i) {
        const ExtendedBits b =
            Bits(static_cast<uint16_t>((random() & 0x8000) | (kOne - 2 + random() % 70)),
                 random() | kTop);
        const HardExtended h = HardExtended::FromBits(b);
        const SoftExtended s = SoftExtended::FromBits(b);
        if (h < two63 && h > -two63) {
            ASSERT_EQ(static_cast<int64_t>(h), static_cast<int64_t>(s)) << Show(b);
        } else {
            ASSERT_EQ(static_cast<int64_t>(s), INT64_MIN) << Show(b);
        }
        if (h < two31 && h > -two31) {
            ASSERT_EQ(static_cast<int32_t>(h), static_cast<int32_t>(s)) << Show(b);
        } else {
            ASSERT_EQ(static_cast<int32_t>(s), INT32_MIN) << Show(b);
        }
    }
}

// The software operations are constexpr: constants folded at compile time
// are the same bits as at run time.
TEST(SoftExtended, CompileTimeArithmeticEqualsRunTime)
{
    constexpr SoftExtended a = SoftExtended::FromBits(kOne + 1, 0xE666666666666666);
    constexpr SoftExtended q = SoftExtended(1) / a;
    constexpr SoftExtended p = a * a - SoftExtended(12);
    const SoftExtended ra = SoftExtended::FromBits(kOne + 1, 0xE666666666666666);
    const SoftExtended one = 1, twelve = 12;
    EXPECT_TRUE(q.Bits() == (one / ra).Bits());
    EXPECT_TRUE(p.Bits() == (ra * ra - twelve).Bits());
    EXPECT_TRUE(q.Bits() == (HardExtended(1) / HardExtended::FromBits(a.Bits())).Bits());
}

} // namespace
