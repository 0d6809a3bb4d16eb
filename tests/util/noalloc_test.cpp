// The slow path of the correctly rounded functions and the exact decimal
// conversions work on limbs kept inside their numbers: once the constants
// and powers they cache exist, they allocate nothing. Every allocation of
// this program is counted (its own executable, so that no other test sees
// the replaced operator new).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "detail/bigfloatseries.h"
#include "detail/decimaldigits.h"
#include "detail/roundedfunctions.h"
#include "extended.h"
#include "utilstr.h"

namespace {

std::atomic<long> allocations{0};

} // namespace

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace pivek {

namespace {

// Arguments of every slow path and every size of conversion, the far ends
// of the extended range included; how many of the results are not zero.
int RunEverySlowPathAndConversion(int variant)
{
    const Extended v = static_cast<Extended>(variant);
    int nonZero = 0;
    for (Extended r :
         {detail::TanSlow(3.14159265358979323851_x + v * 1e-18_x), detail::TanSlow(1e18_x + v),
          detail::LnSlow(3.0_x + v), detail::LnSlow(1e-4940_x * (2.0_x + v)),
          detail::TwoPowerMinusOneSlow(0.3_x + v * 1e-3_x),
          detail::TwoPowerMinusOneSlow(-1e-30_x * (1.0_x + v))})
        nonZero += r != 0.0_x ? 1 : 0;
    for (Extended x : {1.18973149535723176502e4932_x, 3.645199531882474602e-4951_x * (1.0_x + v),
                       1e300_x * (1.0_x + v), 1e-300_x * (3.0_x + v)})
        nonZero += detail::EighteenDigitsExact(x).nonZero ? 1 : 0;
    for (const char* text : {"1e-4950", "7e4931", "123456789012345678e-4950"})
        nonZero += ParseNumber(text) != 0.0_x ? 1 : 0;
    return nonZero;
}

TEST(NoAllocation, SlowPathAndDecimalConversions)
{
    // The caches: the constants at every precision the slow path uses, the
    // powers of five from 5^(2^k) and the recent powers.
    for (int limbs = 3; limbs <= detail::kMostSlowPathLimbs + 8; ++limbs) {
        detail::Ln2Big(limbs);
        detail::TwoOverPiBig(limbs);
    }
    for (int variant = 0; variant < 40; ++variant) RunEverySlowPathAndConversion(variant);

    // new arguments, worked out without a cached result
    const long before = allocations.load();
    const int nonZero = RunEverySlowPathAndConversion(41);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(nonZero, 12); // all but the digits of the subnormal value, which are zero
    // the counting itself works
    const long probe = allocations.load();
    void* volatile block = ::operator new(16);
    ::operator delete(block);
    EXPECT_EQ(allocations.load() - probe, 1);
}

} // namespace

} // namespace pivek
