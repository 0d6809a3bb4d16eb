/*
 * Schoolbook arithmetic on unsigned integers of 64-bit limbs, ending in two functions that round
 * an integer or a quotient of integers to an extended value. The functions that can leave zero
 * limbs on top trim them, and comparison, bit length and the zero test rely on that. Both rounding
 * functions boil their input down to 128 leading bits plus a sticky flag for anything nonzero
 * below, and hand these to the `RoundToExtended` overload that takes a `U128`. Powers of five are
 * built from squares kept in a static cache.
 */
#include "bignum.h"

#include <algorithm>
#include <array>
#include <vector>

namespace pivek {

namespace detail {

BigUint BigUint::FromU128(U128 v)
{
    BigUint r;
    const uint64_t limbs[2] = {static_cast<uint64_t>(v), static_cast<uint64_t>(v >> 64)};
    r.limbs_.assign(limbs, 2);
    r.Trim();
    return r;
}

BigUint BigUint::FromLimbs(const uint64_t* limbs, size_t count)
{
    BigUint r;
    r.limbs_.assign(limbs, count);
    r.Trim();
    return r;
}

void BigUint::Trim()
{
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

int BigUint::BitLength() const
{
    // `__builtin_clzll` is undefined for 0, so zero has to leave here; otherwise the trimmed top
    // limb is nonzero. Limbs {0, 1} give 64 + 64 - 63 = 65 bits.
    if (limbs_.empty()) return 0;
    return static_cast<int>(64 * (limbs_.size() - 1)) + 64 - __builtin_clzll(limbs_.back());
}

bool BigUint::AnyBitBelow(int64_t bit) const
{
    for (size_t i = 0; i < limbs_.size(); ++i) {
        const int64_t low = 64 * static_cast<int64_t>(i);
        if (bit <= low) return false;
        const int64_t n = bit - low;
        // A shift by 64 would be undefined, so a limb wholly below `bit` gets the full mask
        // instead.
        const uint64_t mask = n >= 64 ? ~0ull : (1ull << n) - 1;
        if (limbs_[i] & mask) return true;
    }
    return false;
}

U128 BigUint::BitsFrom(int64_t bit) const
{
    U128 r = 0;
    for (int part = 0; part < 3; ++part) {
        // the 64 bits from position bit + 64 * part, placed at 64 * part
        const int64_t from = bit + 64 * part;
        if (part == 2 && from >= 0) {
            // only the bits that still fit below position 128 count; there are none
            break;
        }
        uint64_t word = 0;
        // Division rounding down, also for negative positions, so that `offset` stays in 0..63:
        // from = -1 gives index -1 and offset 63, and the word becomes limb 0 shifted left by one.
        const int64_t index = from >= 0 ? from / 64 : -((-from + 63) / 64);
        const int offset = static_cast<int>(from - index * 64);
        auto limb = [&](int64_t i) -> uint64_t {
            return i >= 0 && i < static_cast<int64_t>(limbs_.size())
                       ? limbs_[static_cast<size_t>(i)]
                       : 0;
        };
        word = limb(index) >> offset;
        if (offset != 0) word |= limb(index + 1) << (64 - offset);
        r |= static_cast<U128>(word) << (64 * part);
    }
    return r;
}

BigUint& BigUint::MultiplyBy(uint64_t factor)
{
    U128 carry = 0;
    for (uint64_t& limb : limbs_) {
        // Cannot overflow: (2^64 - 1)^2 + (2^64 - 1) is below 2^128.
        const U128 p = static_cast<U128>(limb) * factor + carry;
        limb = static_cast<uint64_t>(p);
        carry = p >> 64;
    }
    if (carry != 0) limbs_.push_back(static_cast<uint64_t>(carry));
    // A factor of 0 leaves only zero limbs, which must go for the value to count as zero.
    Trim();
    return *this;
}

BigUint& BigUint::ShiftLeft(int64_t bits)
{
    // Zero stays without limbs; inserting zeros at the bottom would break the trimmed form. `bits`
    // must not be negative.
    if (limbs_.empty() || bits == 0) return *this;
    const size_t whole = static_cast<size_t>(bits / 64);
    const int part = static_cast<int>(bits % 64);
    if (part != 0) {
        uint64_t carry = 0;
        for (uint64_t& limb : limbs_) {
            const uint64_t next = limb >> (64 - part);
            limb = (limb << part) | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.InsertZerosAtBottom(whole);
    return *this;
}

BigUint& BigUint::Add(const BigUint& other)
{
    if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
    uint64_t carry = 0;
    for (size_t i = 0; i < limbs_.size(); ++i) {
        const U128 s =
            static_cast<U128>(limbs_[i]) + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
        limbs_[i] = static_cast<uint64_t>(s);
        carry = static_cast<uint64_t>(s >> 64);
    }
    if (carry != 0) limbs_.push_back(carry);
    return *this;
}

BigUint& BigUint::Subtract(const BigUint& smaller)
{
    uint64_t borrow = 0;
    for (size_t i = 0; i < limbs_.size(); ++i) {
        const uint64_t s = i < smaller.limbs_.size() ? smaller.limbs_[i] : 0;
        // When the limb is too small the 128-bit difference wraps around, which sets bit 64: that
        // bit is the borrow. A borrow out of the last limb would be lost, hence the need for
        // smaller <= *this.
        const U128 d = static_cast<U128>(limbs_[i]) - s - borrow;
        limbs_[i] = static_cast<uint64_t>(d);
        borrow = static_cast<uint64_t>(d >> 64) & 1;
    }
    Trim();
    return *this;
}

BigUint operator*(const BigUint& a, const BigUint& b)
{
    BigUint r;
    if (a.IsZero() || b.IsZero()) return r;
    r.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (size_t i = 0; i < a.limbs_.size(); ++i) {
        U128 carry = 0;
        for (size_t j = 0; j < b.limbs_.size(); ++j) {
            // The largest possible sum, (2^64 - 1)^2 + 2 (2^64 - 1), is exactly 2^128 - 1, so it
            // just fits.
            const U128 p = static_cast<U128>(a.limbs_[i]) * b.limbs_[j] + r.limbs_[i + j] + carry;
            r.limbs_[i + j] = static_cast<uint64_t>(p);
            carry = p >> 64;
        }
        r.limbs_[i + b.limbs_.size()] = static_cast<uint64_t>(carry);
    }
    r.Trim();
    return r;
}

int Compare(const BigUint& a, const BigUint& b)
{
    // More limbs mean a larger value only because neither operand has zero limbs on top.
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
}

// The divisor must be nonzero and the dividend below divisor * 2^64. The remainder left behind is
// below the divisor, so after `ShiftLeft(64)` the same divisor can be used again for the next
// 64-bit digit.
uint64_t BigUint::DivideSmallQuotient(const BigUint& divisor)
{
    const int shift = divisor.BitLength() - 64;
    uint64_t estimate;
    if (shift <= 0) {
        // Both fit 128 bits: the dividend is below divisor * 2^64.
        const U128 n = BitsFrom(0);
        const U128 d = divisor.BitsFrom(0);
        const U128 q = n / d;
        *this = FromU128(n - q * d);
        return static_cast<uint64_t>(q);
    }
    // The leading 64 bits of the divisor against the dividend's bits from the
    // same position: an estimate at most a few units above the quotient.
    const uint64_t dTop = static_cast<uint64_t>(divisor.BitsFrom(shift));
    const U128 nTop = BitsFrom(shift);
    // Cutting the divisor down to `dTop` can only raise the quotient, so the estimate is never too
    // small and the loop below only has to step down. It may reach 2^64 or more, in which case it
    // is capped at the largest digit.
    const U128 q = nTop / dTop;
    estimate = q >> 64 ? ~0ull : static_cast<uint64_t>(q);
    BigUint product = divisor;
    product.MultiplyBy(estimate);
    while (Compare(product, *this) > 0) {
        --estimate;
        product.Subtract(divisor);
    }
    Subtract(product);
    return estimate;
}

// The reference points into the growing cache, so a later call with a larger i can invalidate it;
// use it before asking for another power.
const BigUint& FivePowerOfTwoPower(int i)
{
    // 5^(2^i), squared from the one before
    static std::vector<BigUint> cache;
    while (static_cast<int>(cache.size()) <= i) {
        if (cache.empty()) {
            cache.emplace_back(5);
        } else {
            const BigUint& last = cache.back();
            cache.push_back(last * last);
        }
    }
    return cache[static_cast<size_t>(i)];
}

BigUint FivePower(uint32_t k)
{
    // Powers asked for once tend to be asked for again (the same exponent
    // typed, the same digit count written): the recent ones are kept.
    struct Entry {
        uint32_t k;
        BigUint value;
    };
    static std::vector<Entry> recent;
    for (const Entry& e : recent) {
        if (e.k == k) return e.value;
    }
    BigUint value(1);
    for (int i = 0; i < 32; ++i) {
        // Binary expansion of the exponent: k = 13 = 8 + 4 + 1 multiplies 5^1, 5^4 and 5^8. For k
        // = 0 the value stays 1.
        if (k & (1u << i)) value = value * FivePowerOfTwoPower(i);
    }
    // The entry stored first makes room; a hit does not renew an entry's place.
    if (recent.size() >= 32) recent.erase(recent.begin());
    recent.push_back({k, value});
    return value;
}

Extended RoundToExtended(bool negative, const BigUint& value, int64_t scale)
{
    const int length = value.BitLength();
    if (length == 0) return negative ? -0.0_x : 0.0_x;
    // Negative for values shorter than 128 bits, which are then padded with zeros below: value 1
    // gives low = -127 and top = 2^127, and adding `low` to the scale makes up for it.
    const int64_t low = length - 128; // position of the lowest of the leading 128 bits
    const U128 top = value.BitsFrom(low);
    const bool sticky = low > 0 && value.AnyBitBelow(low);
    return RoundToExtended(negative, top, sticky, scale + low);
}

// The numerator is taken by value because the divisions use it up, leaving the remainder.
Extended RoundQuotientToExtended(bool negative, BigUint numerator, const BigUint& denominator,
                                 int64_t scale)
{
    if (numerator.IsZero()) return negative ? -0.0_x : 0.0_x;
    // Scale the division so that its first quotient has 63 or 64 bits.
    const int64_t t = 63 - (numerator.BitLength() - denominator.BitLength());
    BigUint shiftedDenominator;
    const BigUint* d = &denominator;
    // `ShiftLeft` takes no negative count, so a numerator that is too long is met by lengthening
    // the denominator, which also keeps all its bits.
    if (t >= 0) {
        numerator.ShiftLeft(t);
    } else {
        shiftedDenominator = denominator;
        shiftedDenominator.ShiftLeft(-t);
        d = &shiftedDenominator;
    }
    // Two digits give 127 or 128 quotient bits, and a nonzero remainder becomes the sticky flag.
    // For 1/3, t = 64, both digits are 0x5555555555555555 and the remainder is 1, with the scale
    // lowered by 64 + 64.
    const uint64_t high = numerator.DivideSmallQuotient(*d);
    numerator.ShiftLeft(64);
    const uint64_t low = numerator.DivideSmallQuotient(*d);
    const U128 top = (static_cast<U128>(high) << 64) | low;
    return RoundToExtended(negative, top, !numerator.IsZero(), scale - t - 64);
}

} // namespace detail

} // namespace pivek
