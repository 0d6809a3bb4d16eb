#include "detail/bigfloat.h"

#include <algorithm>
#include <map>

#include "detail/bignum.h"

namespace pivek {

namespace detail {

namespace {

// Limbs of a product of two significands, of an operand widened by a carry
// and a guard limb, of a quotient with its extra limbs.
using ProductLimbs = LimbVector<2 * kBigFloatInlineLimbs>;
using WideLimbs = LimbVector<kBigFloatInlineLimbs + 2>;

int BitLengthOf(const uint64_t* v, size_t count)
{
    for (size_t i = count; i-- > 0;) {
        if (v[i] != 0) return static_cast<int>(64 * i) + 64 - __builtin_clzll(v[i]);
    }
    return 0;
}

// The `count` limbs of `wide` (least significant first) shifted right by
// `bits` (left when negative), truncated into the `outCount` limbs of `out`.
void ShiftInto(const uint64_t* wide, size_t count, int64_t bits, uint64_t* out, size_t outCount)
{
    auto limbAt = [&](int64_t i) -> uint64_t {
        return i >= 0 && i < static_cast<int64_t>(count) ? wide[static_cast<size_t>(i)] : 0;
    };
    const int64_t whole = bits >= 0 ? bits / 64 : -((-bits + 63) / 64);
    const int part = static_cast<int>(bits - whole * 64);
    for (size_t i = 0; i < outCount; ++i) {
        const int64_t src = static_cast<int64_t>(i) + whole;
        uint64_t v = limbAt(src) >> part;
        if (part != 0) v |= limbAt(src + 1) << (64 - part);
        out[i] = v;
    }
}

} // namespace

// The significand of a finite value as limbs and scale; shared by the
// operations below through this small builder.
struct BigFloatBuilder {
    static BigFloat Make(bool negative, const uint64_t* limbs, size_t count, int64_t scale, int n)
    {
        BigFloat r(n);
        const int length = BitLengthOf(limbs, count);
        if (length == 0) return r;
        // keep the leading 64 n bits
        const int64_t shift = length - 64 * static_cast<int64_t>(n);
        ShiftInto(limbs, count, shift, r.m_.data(), r.m_.size());
        r.exponent_ = scale + length;
        r.negative_ = negative;
        return r;
    }
};

BigFloat BigFloat::FromExtended(Extended x, int limbs)
{
    const ExtendedParts p = Decompose(x);
    if (p.significand == 0) return BigFloat(limbs);
    return BigFloatBuilder::Make(p.negative, &p.significand, 1, p.exponent - 63, limbs);
}

BigFloat BigFloat::FromInteger(uint64_t v, int limbs)
{
    return BigFloatBuilder::Make(false, &v, 1, 0, limbs);
}

BigFloat BigFloat::Truncated(int limbs) const
{
    return BigFloatBuilder::Make(negative_, m_.data(), m_.size(),
                                 exponent_ - 64 * static_cast<int64_t>(Limbs()), limbs);
}

BigFloat BigFloat::operator-() const
{
    BigFloat r = *this;
    if (!r.IsZero()) r.negative_ = !r.negative_;
    return r;
}

BigFloat BigFloat::Scaled(int64_t twoPower) const
{
    BigFloat r = *this;
    if (!r.IsZero()) r.exponent_ += twoPower;
    return r;
}

BigFloat operator*(const BigFloat& a, const BigFloat& b)
{
    const size_t n = a.m_.size();
    if (a.IsZero() || b.IsZero()) return BigFloat(static_cast<int>(n));
    ProductLimbs p(n + b.m_.size(), 0);
    for (size_t i = 0; i < n; ++i) {
        U128 carry = 0;
        for (size_t j = 0; j < b.m_.size(); ++j) {
            const U128 t = static_cast<U128>(a.m_[i]) * b.m_[j] + p[i + j] + carry;
            p[i + j] = static_cast<uint64_t>(t);
            carry = t >> 64;
        }
        p[i + b.m_.size()] = static_cast<uint64_t>(carry);
    }
    const int64_t scale = a.exponent_ + b.exponent_ - 64 * static_cast<int64_t>(n + b.m_.size());
    return BigFloatBuilder::Make(a.negative_ != b.negative_, p.data(), p.size(), scale,
                                 static_cast<int>(n));
}

BigFloat operator+(const BigFloat& a, const BigFloat& b)
{
    const int n = a.Limbs();
    if (b.IsZero()) return a;
    if (a.IsZero()) return b;
    // Both as integers over a common scale, with one guard limb below the
    // smaller exponent's significand; bits further down are dropped.
    const BigFloat& big = a.exponent_ >= b.exponent_ ? a : b;
    const BigFloat& small = a.exponent_ >= b.exponent_ ? b : a;
    const int64_t width = n + 2; // limbs: a carry limb, n significand limbs, a guard limb
    const int64_t scale = big.exponent_ - 64 * (width - 1);
    WideLimbs x(static_cast<size_t>(width), 0), y(static_cast<size_t>(width), 0);
    // big: its significand limbs right below the carry limb
    for (int i = 0; i < n; ++i) x[static_cast<size_t>(i + 1)] = big.m_[static_cast<size_t>(i)];
    const int64_t shift = big.exponent_ - small.exponent_; // >= 0
    WideLimbs smallWide(static_cast<size_t>(width), 0);
    for (int i = 0; i < n; ++i)
        smallWide[static_cast<size_t>(i + 1)] = small.m_[static_cast<size_t>(i)];
    ShiftInto(smallWide.data(), smallWide.size(), shift, y.data(), y.size());
    if (big.negative_ == small.negative_) {
        uint64_t carry = 0;
        for (size_t i = 0; i < x.size(); ++i) {
            const U128 s = static_cast<U128>(x[i]) + y[i] + carry;
            x[i] = static_cast<uint64_t>(s);
            carry = static_cast<uint64_t>(s >> 64);
        }
        return BigFloatBuilder::Make(big.negative_, x.data(), x.size(), scale, n);
    }
    // Opposite signs: the larger magnitude minus the smaller.
    bool xLarger = true;
    for (size_t i = x.size(); i-- > 0;) {
        if (x[i] != y[i]) {
            xLarger = x[i] > y[i];
            break;
        }
    }
    const WideLimbs& hi = xLarger ? x : y;
    const WideLimbs& lo = xLarger ? y : x;
    WideLimbs d(x.size(), 0);
    uint64_t borrow = 0;
    for (size_t i = 0; i < d.size(); ++i) {
        const U128 t = static_cast<U128>(hi[i]) - lo[i] - borrow;
        d[i] = static_cast<uint64_t>(t);
        borrow = static_cast<uint64_t>(t >> 64) & 1;
    }
    const bool negative = xLarger ? big.negative_ : small.negative_;
    return BigFloatBuilder::Make(negative, d.data(), d.size(), scale, n);
}

BigFloat operator/(const BigFloat& a, const BigFloat& b)
{
    const int n = a.Limbs();
    if (a.IsZero()) return BigFloat(n);
    // a.m * 2^(64 (n + 1)) / b.m, one 64-bit quotient digit at a time.
    BigUint rest = BigUint::FromLimbs(a.m_.data(), a.m_.size());
    const BigUint divisor = BigUint::FromLimbs(b.m_.data(), b.m_.size());
    WideLimbs q(static_cast<size_t>(n + 2), 0);
    for (int i = n + 1; i >= 0; --i) {
        q[static_cast<size_t>(i)] = rest.DivideSmallQuotient(divisor);
        rest.ShiftLeft(64);
    }
    // q = a.m / b.m * 2^(64 (n + 1)); the significands' scales cancel
    const int64_t scale = a.exponent_ - b.exponent_ - 64 * static_cast<int64_t>(n + 1) +
                          64 * static_cast<int64_t>(b.Limbs()) - 64 * static_cast<int64_t>(n);
    return BigFloatBuilder::Make(a.negative_ != b.negative_, q.data(), q.size(), scale, n);
}

BigFloat BigFloat::DividedBy(uint64_t d) const
{
    const int n = Limbs();
    if (IsZero()) return *this;
    // long division from the top limb down, with one more limb of quotient
    WideLimbs q(static_cast<size_t>(n + 1), 0);
    U128 rest = 0;
    for (int i = n - 1; i >= -1; --i) {
        const U128 cur = (rest << 64) | (i >= 0 ? m_[static_cast<size_t>(i)] : 0);
        q[static_cast<size_t>(i + 1)] = static_cast<uint64_t>(cur / d);
        rest = cur % d;
    }
    return BigFloatBuilder::Make(negative_, q.data(), q.size(),
                                 exponent_ - 64 * static_cast<int64_t>(n + 1), n);
}

int64_t BigFloat::NearestWhole() const
{
    if (IsZero() || exponent_ < 0) return 0;
    // the bits above the point, and the one right below it
    const int64_t n = Limbs();
    const int64_t pointBit = 64 * n - exponent_; // bit position of 2^0 in the significand
    BigUint whole = BigUint::FromLimbs(m_.data(), m_.size());
    const U128 top = whole.BitsFrom(pointBit - 1);
    const int64_t nearest = static_cast<int64_t>((top >> 1) + (top & 1));
    return negative_ ? -nearest : nearest;
}

U128 BigFloat::Fraction128() const
{
    if (IsZero()) return 0;
    // |x| = m * 2^(exponent - 64 n): the bits from position 64 n - 128 - exponent up
    return BigUint::FromLimbs(m_.data(), m_.size())
        .BitsFrom(64 * static_cast<int64_t>(Limbs()) - 128 - exponent_);
}

Extended BigFloat::Rounded() const
{
    if (IsZero()) return 0.0_x;
    const size_t n = m_.size();
    const U128 top = (static_cast<U128>(m_[n - 1]) << 64) | (n >= 2 ? m_[n - 2] : 0);
    bool sticky = false;
    for (size_t i = 0; i + 2 < n; ++i) sticky = sticky || m_[i] != 0;
    return RoundToExtended(negative_, top, sticky, exponent_ - 128);
}

bool BigFloat::RoundsSafely(int accurateBits) const
{
    if (IsZero()) return true;
    const int64_t n = Limbs();
    if (accurateBits <= 66 || accurateBits > 64 * n) return false;
    // |x| < 2^exponent: an error below 2^(exponent - accurateBits), one unit
    // at bit 64 n - accurateBits of the significand.
    BigUint unit(1);
    unit.ShiftLeft(64 * n - accurateBits);
    BigUint low = BigUint::FromLimbs(m_.data(), m_.size());
    BigUint high = low;
    low.Subtract(unit);
    high.Add(unit);
    const int64_t scale = exponent_ - 64 * n;
    const Extended a = RoundToExtended(negative_, low, scale);
    const Extended b = RoundToExtended(negative_, high, scale);
    return a == b;
}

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
    BigFloat s = BigFloatBuilder::Make(false, &sig, 1, -63, limbs);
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
