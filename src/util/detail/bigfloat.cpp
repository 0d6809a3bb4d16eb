#include "bigfloat.h"

#include "bignum.h"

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

} // namespace detail

} // namespace pivek
