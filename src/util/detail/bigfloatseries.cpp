#include "bigfloatseries.h"

#include <cstdint>
#include <map>

#include "extendedbits.h"

namespace pivek {

namespace detail {

// ---- constants, computed once per precision --------------------------------

namespace {

// 2 atanh(z) = ln((1 + z) / (1 - z)) for |z| <= 1/3 by its series.
BigFloat TwiceAtanh(const BigFloat& z)
{
    const int n = z.Limbs();
    if (z.IsZero()) return z;
    const BigFloat z2 = z * z;
    BigFloat power = z;
    BigFloat sum = z;
    for (uint64_t k = 1;; ++k) {
        power = power * z2;
        const BigFloat term = power.DividedBy(2 * k + 1);
        if (term.IsZero() || term.Exponent() < sum.Exponent() - 64 * n - 4) break;
        sum = sum + term;
    }
    return sum.Scaled(1);
}

// atan(1/x) for a whole x >= 5 by its alternating series.
BigFloat AtanOfInverse(uint64_t x, int n)
{
    BigFloat power = BigFloat::FromInteger(1, n).DividedBy(x);
    BigFloat sum = power;
    const uint64_t x2 = x * x;
    for (uint64_t k = 1;; ++k) {
        power = power.DividedBy(x2);
        const BigFloat term = power.DividedBy(2 * k + 1);
        if (term.IsZero() || term.Exponent() < sum.Exponent() - 64 * n - 4) break;
        sum = (k & 1) ? sum - term : sum + term;
    }
    return sum;
}

template <typename F> const BigFloat& Cached(std::map<int, BigFloat>& cache, int limbs, F compute)
{
    auto it = cache.find(limbs);
    if (it == cache.end()) it = cache.emplace(limbs, compute(limbs)).first;
    return it->second;
}

} // namespace

BigFloat Ln2Big(int limbs)
{
    static std::map<int, BigFloat> cache;
    return Cached(cache, limbs, [](int n) {
        // ln 2 = 2 atanh(1/3)
        return TwiceAtanh(BigFloat::FromInteger(1, n).DividedBy(3));
    });
}

BigFloat PiBig(int limbs)
{
    static std::map<int, BigFloat> cache;
    return Cached(cache, limbs, [](int n) {
        // pi = 16 atan(1/5) - 4 atan(1/239)
        return AtanOfInverse(5, n).Scaled(4) - AtanOfInverse(239, n).Scaled(2);
    });
}

BigFloat TwoOverPiBig(int limbs)
{
    static std::map<int, BigFloat> cache;
    return Cached(cache, limbs, [](int n) { return BigFloat::FromInteger(2, n) / PiBig(n); });
}

// ---- the functions ---------------------------------------------------------

BigFloat LnTimesBig(Extended ln2Constant, Extended a, int limbs)
{
    // a = s * 2^e with 1/sqrt 2 < s < sqrt 2, so that ln s is small
    ExtendedParts p = Decompose(a);
    int64_t e = p.exponent;
    uint64_t sig = p.significand;
    const int lead = __builtin_clzll(sig);
    sig <<= lead;
    e -= lead;
    // sqrt 2 * 2^63 = 0xB504F333F9DE6484.6...
    BigFloat s = BigFloat::FromInteger(sig, limbs).Scaled(-63);
    if (sig > 0xB504F333F9DE6484ull) {
        s = s.Scaled(-1);
        ++e;
    }
    const BigFloat one = BigFloat::FromInteger(1, limbs);
    const BigFloat lnS = TwiceAtanh((s - one) / (s + one));
    BigFloat log2 = lnS / Ln2Big(limbs);
    if (e != 0) {
        const BigFloat whole = BigFloat::FromInteger(static_cast<uint64_t>(e < 0 ? -e : e), limbs);
        log2 = log2 + (e < 0 ? -whole : whole);
    }
    return BigFloat::FromExtended(ln2Constant, limbs) * log2;
}

BigFloat TwoPowerMinusOneBig(Extended f, int limbs)
{
    // e^u - 1 with u = f ln 2, by the series u + u^2/2! + u^3/3! + ...
    const BigFloat u = BigFloat::FromExtended(f, limbs) * Ln2Big(limbs);
    if (u.IsZero()) return u;
    BigFloat term = u;
    BigFloat sum = u;
    for (uint64_t k = 2;; ++k) {
        term = (term * u).DividedBy(k);
        if (term.IsZero() || term.Exponent() < sum.Exponent() - 64 * limbs - 4) break;
        sum = sum + term;
    }
    return sum;
}

// The bits the reduction keeps beyond the working precision after x 2/pi - k
// has lost its leading bits to cancellation: the error of x 2/pi at the wider
// precision (below 2^13 units in its last place, see kLostBits) then reaches
// the reduced argument as less than 2^-27 of a unit in its last place.
constexpr int kReductionGuardBits = 40;

BigFloat TanBig(Extended x, int limbs)
{
    const bool negative = Decompose(x).negative;
    const BigFloat ax = BigFloat::FromExtended(negative ? -x : x, limbs);
    BigFloat r = ax;
    bool odd = false;
    if (!(ax.Exponent() <= -1)) { // |x| >= 1/2: reduce by multiples of pi/2
        int extra = 3;
        for (;;) {
            const int wide = limbs + extra;
            const BigFloat y = BigFloat::FromExtended(negative ? -x : x, wide) * TwoOverPiBig(wide);
            const int64_t k = y.NearestWhole();
            const BigFloat f = y - BigFloat::FromInteger(static_cast<uint64_t>(k), wide);
            const int64_t lost = y.Exponent() - f.Exponent();
            if (!f.IsZero() && lost <= 64 * extra - kReductionGuardBits) {
                // back to the working precision, times pi/2
                r = f.Truncated(limbs) * PiBig(limbs).Scaled(-1);
                odd = (k & 1) != 0;
                break;
            }
            extra += 2 + static_cast<int>(lost / 64);
        }
    }
    // sine and cosine by their series; |r| <= pi/4
    const int n = limbs;
    const BigFloat r2 = r * r;
    BigFloat sinTerm = r, sinSum = r;
    BigFloat cosTerm = BigFloat::FromInteger(1, n), cosSum = cosTerm;
    for (uint64_t k = 1;; ++k) {
        sinTerm = -(sinTerm * r2).DividedBy((2 * k) * (2 * k + 1));
        cosTerm = -(cosTerm * r2).DividedBy((2 * k - 1) * (2 * k));
        const bool sinDone =
            sinTerm.IsZero() || sinTerm.Exponent() < sinSum.Exponent() - 64 * n - 4;
        const bool cosDone =
            cosTerm.IsZero() || cosTerm.Exponent() < cosSum.Exponent() - 64 * n - 4;
        if (!sinDone) sinSum = sinSum + sinTerm;
        if (!cosDone) cosSum = cosSum + cosTerm;
        if (sinDone && cosDone) break;
    }
    BigFloat t = odd ? -(cosSum / sinSum) : sinSum / cosSum;
    return negative ? -t : t;
}

} // namespace detail

} // namespace pivek
