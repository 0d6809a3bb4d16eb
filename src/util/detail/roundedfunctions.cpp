#include "roundedfunctions.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "bigfloatseries.h"
#include "extendedbits.h"
#include "tangenttables.h"

namespace pivek {

namespace detail {

namespace {

// ---- the slow paths: widen until the rounding is certain --------------------

std::string UndecidedMessage(const char* function, Extended argument, int limbs)
{
    const ExtendedBits b = argument.Bits();
    char text[160];
    std::snprintf(text, sizeof text,
                  "the rounding of %s(0x%04x:%016" PRIx64 ") is not decided at %d limbs", function,
                  b.signExponent, b.significand, limbs);
    return text;
}

// The value compute(limbs) rounded once, at the first precision of `limbs`
// that decides it. A value that is exactly representable or exactly
// half-way would never be decided: the callers keep those away.
template <typename Compute>
Extended RoundedOnce(const char* function, Extended argument, SlowPathLimbs limbs, Compute compute)
{
    for (int n = limbs.first;; n *= 2) {
        const BigFloat y = compute(n);
        if (y.RoundsSafely(64 * n - kLostBits)) return y.Rounded();
        if (2 * n > limbs.most) throw RoundingUndecided(function, argument, n);
    }
}

} // namespace

RoundingUndecided::RoundingUndecided(const char* function, Extended argument, int limbs)
    : std::runtime_error(UndecidedMessage(function, argument, limbs))
{
}

Extended LnSlow(Extended a, SlowPathLimbs limbs)
{
    const ExtendedParts p = Decompose(a);
    // A power of two has the exact logarithm ln2 * e: one multiplication,
    // far inside the range (|e| < 2^15).
    if ((p.significand & (p.significand - 1)) == 0) {
        const int lead = __builtin_clzll(p.significand);
        return kLn2 * static_cast<Extended>(p.exponent - lead);
    }
    return RoundedOnce("ln", a, limbs, [a](int n) { return LnTimesBig(kLn2, a, n); });
}

Extended LnRounded(Extended a)
{
    return LnSlow(a);
}

Extended TwoPowerMinusOneSlow(Extended f, SlowPathLimbs limbs)
{
    if (f == 0) return f;
    return RoundedOnce("2^f - 1", f, limbs, [f](int n) { return TwoPowerMinusOneBig(f, n); });
}

Extended TwoPowerMinusOneRounded(Extended f)
{
    return TwoPowerMinusOneSlow(f);
}

Extended TanSlow(Extended x, SlowPathLimbs limbs)
{
    if (x == 0) return x;
    return RoundedOnce("tan", x, limbs, [x](int n) { return TanBig(x, n); });
}

// ---- the fast tangent ------------------------------------------------------
//
// The argument is reduced modulo pi/2 exactly enough, with 256 bits of 2/pi
// in integer arithmetic, to r with |r| <= pi/4 and the parity of the
// quarter-turns; tan r comes from tan(j/64) in a table and tan(r - j/64)
// from its series, combined by the addition theorem, all in 128-bit binary
// fractions. Error budget, relative: reduction below 2^-124 (argument bits
// beyond 2/pi's 256 are worth 2^-193 absolute, the reduced argument is kept
// only while it is at least 2^-61), series and table below 2^-122, the sum
// tan(j/64) + tan(b) at least 2^-7 so its absolute error of 2^-125 stays
// below 2^-118 relative, the quotient below 2^-123: in all below 2^-117.
// The result is accepted when its 128-bit significand lies more than 2^16
// units (2^-112 relative) from the half-way point of its last kept bit.

namespace {

// A positive number m * 2^(e - 128) with the top bit of m set.
struct Wide {
    U128 m;
    int e;
};

U128 MulHigh(U128 a, U128 b)
{
    const uint64_t al = static_cast<uint64_t>(a), ah = static_cast<uint64_t>(a >> 64);
    const uint64_t bl = static_cast<uint64_t>(b), bh = static_cast<uint64_t>(b >> 64);
    const U128 ll = static_cast<U128>(al) * bl;
    const U128 lh = static_cast<U128>(al) * bh;
    const U128 hl = static_cast<U128>(ah) * bl;
    const U128 hh = static_cast<U128>(ah) * bh;
    const U128 mid = (ll >> 64) + static_cast<uint64_t>(lh) + static_cast<uint64_t>(hl);
    return hh + (lh >> 64) + (hl >> 64) + (mid >> 64);
}

Wide Normalised(U128 m, int e)
{
    const int shift = 128 - BitLength(m);
    return {m << shift, e - shift};
}

// 2^255 / m for a 128-bit m with its top bit set (1/d * 2^127 for the
// fraction d = m / 2^128 in [1/2, 1)), within 2^-124 relative: a 64-bit
// reciprocal from the extended division, then one Newton step
// y1 = y0 + y0 (1 - d y0) in 128-bit integers.
U128 Reciprocal(U128 m)
{
    constexpr U128 kMax = ~static_cast<U128>(0);
    // d rounded down to 64 bits, in [1/2, 1), and its extended reciprocal in (1, 2]
    const Extended d64 = Compose(false, -1, static_cast<uint64_t>(m >> 64));
    const ExtendedParts y = Decompose(1.0_x / d64);
    // y0 * 2^127 (y0 = 2 only for d = 1/2 exactly: then one below 2^128)
    U128 y0 = y.exponent == 1 ? kMax : static_cast<U128>(y.significand) << 64;
    // d y0 * 2^127 lies within 2^65 of 2^127
    const U128 product = MulHigh(m, y0);
    constexpr U128 kOne = static_cast<U128>(1) << 127;
    if (product <= kOne) {
        const U128 correction = MulHigh(y0, (kOne - product) << 1);
        y0 = correction > kMax - y0 ? kMax : y0 + correction;
    } else {
        y0 -= MulHigh(y0, (product - kOne) << 1);
    }
    return y0;
}

// a / b.
Wide Divide(Wide a, Wide b)
{
    // a.m / b.m = (a.m / 2^128) (2^255 / b.m) / 2^127
    return Normalised(MulHigh(a.m, Reciprocal(b.m)), a.e - b.e + 1);
}

constexpr int kSeriesTerms = 7; // tan b = b (1 + c1 b^2 + ... + c7 b^14) for |b| <= 1/128
constexpr int kTwoOverPiLimbs = 4;
static_assert(kTanSteps.size() == 51 && kTanSeries.size() == kSeriesTerms + 1 &&
              kTwoOverPiBits.size() == kTwoOverPiLimbs);

// c1 z + c2 z^2 + ... + c7 z^7 for the 128-bit fraction z = b^2, b <= 2^-7:
// tan b = b (1 + this); the terms left out, c8 z^8 + ..., are below 2^-122.
U128 SeriesCorrection(U128 z)
{
    U128 p = kTanSeries[kSeriesTerms];
    for (size_t k = kSeriesTerms - 1; k >= 1; --k) p = kTanSeries[k] + MulHigh(z, p);
    return MulHigh(z, p);
}

// A number of five 64-bit limbs, most significant first (bit 0 is the
// lowest bit of limb 4).
using Limbs5 = std::array<uint64_t, 5>;

uint64_t BitAt(const Limbs5& v, int position)
{
    if (position < 0 || position >= 320) return 0;
    return (v[static_cast<size_t>(4 - position / 64)] >> (position % 64)) & 1;
}

// Clears every bit from position `count` upwards.
void KeepLowBits(Limbs5& v, int count)
{
    for (int i = 0; i < 5; ++i) {
        const int low = 64 * (4 - i);
        if (low >= count) {
            v[static_cast<size_t>(i)] = 0;
        } else if (count - low < 64) {
            v[static_cast<size_t>(i)] &= (1ull << (count - low)) - 1;
        }
    }
}

// The 64 bits of v from position `low` upwards (positions below 0 read 0).
uint64_t WordAt(const Limbs5& v, int low)
{
    uint64_t word = 0;
    for (int i = 0; i < 5; ++i) {
        const int s = 64 * (4 - i) - low; // where this limb's lowest bit lands
        if (s >= 64 || s <= -64) continue;
        word |= s >= 0 ? v[static_cast<size_t>(i)] << s : v[static_cast<size_t>(i)] >> -s;
    }
    return word;
}

// |x| modulo pi/2 for 1/2 <= |x| < 2^63 (x = m * 2^(e - 63)): the reduced
// argument r with |r| <= pi/4, its sign, and whether an odd number of
// quarter turns was taken off. False when r is too small to be known to
// the fast path's precision from 256 bits of 2/pi.
bool Reduce(uint64_t m, int e, Wide& r, bool& negative, bool& odd)
{
    // |x| 2/pi = m * G * 2^(e - 63 - 256), G the 256 leading bits of 2/pi
    Limbs5 p{};
    U128 carry = 0;
    for (int i = kTwoOverPiLimbs - 1; i >= 0; --i) {
        const U128 prod = static_cast<U128>(m) * kTwoOverPiBits[static_cast<size_t>(i)] + carry;
        p[static_cast<size_t>(i + 1)] = static_cast<uint64_t>(prod);
        carry = prod >> 64;
    }
    p[0] = static_cast<uint64_t>(carry);
    const int point = 63 + 64 * kTwoOverPiLimbs - e; // bit position of 2^0: 257 .. 320
    // the nearest whole number k of quarter turns: its parity, and f = |x| 2/pi - k
    const bool roundUp = BitAt(p, point - 1) != 0;
    odd = ((BitAt(p, point) + (roundUp ? 1 : 0)) & 1) != 0;
    negative = roundUp;
    Limbs5 f = p;
    KeepLowBits(f, point);
    if (roundUp) { // |f| = 2^point - fraction
        uint64_t borrow = 0;
        for (int i = 4; i >= 0; --i) {
            const U128 d = static_cast<U128>(0) - f[static_cast<size_t>(i)] - borrow;
            f[static_cast<size_t>(i)] = static_cast<uint64_t>(d);
            borrow = static_cast<uint64_t>(d >> 64) & 1;
        }
        KeepLowBits(f, point);
    }
    int lead = -1; // position of the leading bit of |f|
    for (int i = 0; i < 5 && lead < 0; ++i) {
        if (f[static_cast<size_t>(i)] != 0)
            lead = 64 * (4 - i) + 63 - __builtin_clzll(f[static_cast<size_t>(i)]);
    }
    if (lead < 0) return false;
    const int fe = lead + 1 - point; // |f| lies in [2^(fe - 1), 2^fe)
    if (fe < -61) return false;      // beyond here 256 bits of 2/pi are not enough
    const U128 fm = (static_cast<U128>(WordAt(f, lead - 63)) << 64) | WordAt(f, lead - 127);
    // r = f pi/2
    r = Normalised(MulHigh(fm, kHalfPi), fe + 1);
    return true;
}

// tan r for 0 < r <= pi/4 (or its reciprocal, the cotangent).
Wide TanOfReduced(Wide r, bool cotangent)
{
    const Wide one{static_cast<U128>(1) << 127, 1};
    if (r.e <= -7) { // r < 2^-7: the series alone
        const U128 z = MulHigh(r.m, r.m) >> (-2 * r.e);
        const U128 sum = r.m + MulHigh(r.m, SeriesCorrection(z));
        const Wide tan =
            sum < r.m ? Wide{(sum >> 1) | (static_cast<U128>(1) << 127), r.e + 1} : Wide{sum, r.e};
        return cotangent ? Divide(one, tan) : tan;
    }
    // r = j/64 + b with |b| <= 1/128
    const U128 fraction = r.m >> (-r.e);
    const U128 j = (fraction + (static_cast<U128>(1) << 121)) >> 122;
    const U128 a = j << 122;
    const bool bNegative = fraction < a;
    const U128 b = bNegative ? a - fraction : fraction - a;
    const U128 tanB = b + MulHigh(b, SeriesCorrection(MulHigh(b, b)));
    const U128 tanA = kTanSteps[static_cast<size_t>(j)];
    // tan(a + b) = (tan a + tan b) / (1 - tan a tan b), the halved denominator
    // kept as a fraction
    const U128 halfProduct = MulHigh(tanA, tanB) >> 1;
    const U128 half = static_cast<U128>(1) << 127;
    const Wide num = Normalised(bNegative ? tanA - tanB : tanA + tanB, 0);
    const Wide den = Normalised(bNegative ? half + halfProduct : half - halfProduct, 1);
    return cotangent ? Divide(den, num) : Divide(num, den);
}

} // namespace

bool TanFast(Extended x, Extended& result)
{
    const ExtendedParts xp = Decompose(x);
    const int e = xp.exponent;
    const uint64_t m = xp.significand; // |x| = m * 2^(e - 63)
    if (e < -32 || e > 62 || !(m >> 63)) return false;

    Wide r{static_cast<U128>(m) << 64, e + 1};
    bool rNegative = false;
    bool odd = false;
    if (e >= -1 && !Reduce(m, e, r, rNegative, odd)) return false;
    // tan(k pi/2 + r) is tan r for even k and -1/tan r for odd k
    const Wide tan = TanOfReduced(r, odd);

    // Accept only what the error bound decides.
    const uint64_t below = static_cast<uint64_t>(tan.m);
    const uint64_t half = 1ull << 63;
    const uint64_t distance = below > half ? below - half : half - below;
    if (distance <= (1ull << 16)) return false;
    const bool negative = (xp.negative != rNegative) != odd;
    // the leading 64 bits, rounded up when the rest lies above the half-way point
    uint64_t significand = static_cast<uint64_t>(tan.m >> 64);
    int exponent = tan.e - 1;
    if (below > half && ++significand == 0) {
        significand = 1ull << 63;
        ++exponent;
    }
    result = Compose(negative, exponent, significand);
    return true;
}

Extended TanRounded(Extended x)
{
    const ExtendedParts p = Decompose(x);
    // Below 2^-32 the tangent exceeds x by less than half a unit of x.
    if (p.significand == 0 || p.exponent < -32) return x;
    Extended r;
    if (TanFast(x, r)) return r;
    return TanSlow(x);
}

} // namespace detail

} // namespace pivek
