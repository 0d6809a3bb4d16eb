// Searches arguments of the correctly rounded functions whose exact results
// lie closest to a half-way point between two extended reals, and prints the
// hardest of each function in the format of data/hard_arguments.txt.
//
// Where it looks:
// - ln a next to 1: a = 1 - k 2^-64 and a = 1 + k 2^-63. For the exact
//   logarithm, ln(1 + e) = e - e^2/2 + e^3/3 - ..., the square term alone
//   puts the result on a half-way point for e = 2^j o (o odd, 2^j <= o <
//   2^(j+1)), and only the small cube term is left of the distance. Here
//   the logarithm is the extended ln 2 times log2 a, which moves the
//   results by a fraction of a unit: the scan shows those arguments to be
//   no harder than random ones.
// - tan x for small x: tan x = x + x^3/3 + 2x^5/15 + ... The cube term,
//   counted in units of x's last place, crosses every half-integer once as
//   the significand grows; next to each crossing lies an argument whose
//   result is within about a unit's 2^-63 of a half-way point.
// - the arguments the program meets: the remainders 2^f - 1 gets from
//   TenPower for whole powers of ten, the tangents of friction angles in
//   quarter degrees and of multiples of 90 degrees, ln of 10 and of whole
//   numbers;
// - every function at random arguments of its range.
//
// Usage: util_hard_argument_search [random arguments per function] [kept per function]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "detail/bigfloat.h"
#include "detail/bigfloatseries.h"
#include "detail/extendedbits.h"
#include "detail/roundedfunctions.h"
#include "extendedtesting.h"
#include "hardarguments.h"
#include "utilmath.h"

using namespace pivek;
using detail::BigFloat;

namespace {

// The search computes with this many limbs; the results it keeps are all
// decided far below this precision's error.
constexpr int kSearchLimbs = 6;

struct Found {
    const char* function;
    Extended argument;
    double closeness;
    bool metByTheProgram = false;
};

using Compute = BigFloat (*)(Extended, int);

BigFloat LnBig(Extended a, int limbs)
{
    return detail::LnTimesBig(detail::kLn2, a, limbs);
}

void Consider(std::vector<Found>& found, const char* function, Compute compute, Extended x)
{
    found.push_back({function, x, Closeness(compute(x, kSearchLimbs))});
}

void LnNextToOne(std::vector<Found>& found)
{
    for (uint64_t k = 1; k <= (1u << 16); ++k) {
        const Extended e = static_cast<Extended>(k);
        // 1 - k 2^-64 and 1 + k 2^-63, exact
        const Extended below = 1.0_x - e * 0x1p-64_x;
        const Extended above = 1.0_x + e * 0x1p-63_x;
        Consider(found, "ln", LnBig, below);
        Consider(found, "ln", LnBig, above);
    }
}

// The cube term of tan x in units of the last place of x = m 2^(e - 63):
// m^3 2^(2e - 126) / 3; for each half-integer it crosses, the significands
// around the crossing.
void SmallTangents(std::vector<Found>& found)
{
    for (int e = -32; e <= -26; ++e) {
        const long double scale = std::ldexp(1.0L, 2 * e - 126) / 3;
        const long double least = std::ldexp(1.0L, 63), most = std::ldexp(1.0L, 64);
        const long double low = least * least * least * scale, high = most * most * most * scale;
        for (long double h = std::floor(low - 0.5L) + 0.5L; h < high; h += 1) {
            if (h < low) continue;
            const long double m = std::cbrt(h / scale);
            for (int d = -2; d <= 2; ++d) {
                const long double c = std::floor(m) + d;
                if (c < least || c >= most) continue;
                const auto significand = static_cast<uint64_t>(c);
                Consider(found, "tan", detail::TanBig, detail::Compose(false, e, significand));
            }
        }
    }
}

void MetByTheProgram(std::vector<Found>& all)
{
    std::vector<Found> found;
    for (int k = -4960; k <= 4940; ++k) {
        const Extended t =
            Mul(Mul(static_cast<Extended>(k), detail::LnRounded(10)), detail::kLog2E);
        const Extended f = t - NearestWhole(t);
        if (f != 0) Consider(found, "2^f-1", detail::TwoPowerMinusOneBig, f);
    }
    for (int d = -720; d <= 720; ++d) {
        const Extended x = DegToRadian(static_cast<Extended>(d) / 4);
        if (x != 0) Consider(found, "tan", detail::TanBig, x);
    }
    for (int k = -40; k <= 40; ++k) {
        const Extended x = DegToRadian(static_cast<Extended>(90 * k));
        if (x != 0) Consider(found, "tan", detail::TanBig, x);
    }
    for (int a = 3; a <= 100000; ++a)
        if ((a & (a - 1)) != 0) Consider(found, "ln", LnBig, static_cast<Extended>(a));
    for (Found& f : found) f.metByTheProgram = true;
    all.insert(all.end(), found.begin(), found.end());
}

void Random(std::vector<Found>& found, int count)
{
    std::mt19937_64 random(20261216);
    auto significand = [&] { return random() | (1ull << 63); };
    for (int i = 0; i < count; ++i) {
        const auto ea = static_cast<int>(random() % 32000) - 16000;
        Consider(found, "ln", LnBig, detail::Compose(false, ea, significand()));
        const auto ef = -2 - static_cast<int>(random() % 200);
        Consider(found, "2^f-1", detail::TwoPowerMinusOneBig,
                 detail::Compose((random() & 1) != 0, ef, significand()));
        const auto et = -32 + static_cast<int>(random() % 95);
        Consider(found, "tan", detail::TanBig,
                 detail::Compose((random() & 1) != 0, et, significand()));
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int randomCount = argc > 1 ? std::atoi(argv[1]) : 20000;
    const size_t kept = argc > 2 ? static_cast<size_t>(std::atoi(argv[2])) : 8;
    std::vector<Found> found;
    LnNextToOne(found);
    SmallTangents(found);
    MetByTheProgram(found);
    Random(found, randomCount);
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.closeness > b.closeness; });
    // next to a hard argument its neighbours are often nearly as hard: one of
    // each such group is kept
    auto nearby = [](Extended a, Extended b) {
        const detail::ExtendedBits x = a.Bits(), y = b.Bits();
        const uint64_t d = x.significand > y.significand ? x.significand - y.significand
                                                         : y.significand - x.significand;
        return x.signExponent == y.signExponent && d < 16;
    };
    auto print = [&](bool programOnly, size_t count) {
        for (const char* function : {"ln", "2^f-1", "tan"}) {
            std::vector<Extended> printed;
            for (const Found& f : found) {
                if (printed.size() == count) break;
                if (std::string(f.function) != function) continue;
                if (programOnly && !f.metByTheProgram) continue;
                if (std::any_of(printed.begin(), printed.end(),
                                [&](Extended p) { return nearby(p, f.argument); }))
                    continue;
                const HardArgument h = MakeHardArgument(f.function, f.argument, f.closeness);
                std::printf("%s\n", FormatHardArgument(h).c_str());
                printed.push_back(f.argument);
            }
        }
    };
    std::printf("# the hardest of all arguments tried\n");
    print(false, kept);
    std::printf("# the hardest of the arguments the program meets\n");
    print(true, 3);
    return 0;
}
