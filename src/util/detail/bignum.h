// Unsigned integers of any size, for the exact decimal <-> binary steps:
// scaling a typed number by a large power of ten, writing the digits of a
// very large or very small value. Only what those steps need is here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "extendedbits.h"
#include "limbvector.h"

namespace pivek {

namespace detail {

// Limbs kept inside a BigUint: enough for every division of the slow path
// (a BigFloat significand and two limbs) and for the decimal conversions of
// every extended real, whose largest number is 5^4970 times a 64-bit
// significand, shifted for the division: 184 limbs. Only typed numbers so
// small that they come out as zero (down to 10^-9859: 5^9859 has 358 limbs)
// move to the heap.
inline constexpr size_t kBigUintInlineLimbs = 192;

class BigUint {
  public:
    using Limbs = LimbVector<kBigUintInlineLimbs>;

    BigUint() = default;
    explicit BigUint(uint64_t v)
    {
        if (v != 0) limbs_.push_back(v);
    }
    static BigUint FromU128(U128 v);
    // From `count` limbs, least significant first.
    static BigUint FromLimbs(const uint64_t* limbs, size_t count);
    const Limbs& LimbValues() const { return limbs_; }

    bool IsZero() const { return limbs_.empty(); }
    int BitLength() const;
    // Whether any of the bits below position `bit` is set.
    bool AnyBitBelow(int64_t bit) const;
    // The 128 bits from position `bit` upwards (lower positions read as 0).
    U128 BitsFrom(int64_t bit) const;

    BigUint& MultiplyBy(uint64_t factor);
    BigUint& ShiftLeft(int64_t bits);
    BigUint& Add(const BigUint& other);
    BigUint& Subtract(const BigUint& smaller); // requires smaller <= *this

    friend BigUint operator*(const BigUint& a, const BigUint& b);
    friend int Compare(const BigUint& a, const BigUint& b);

    // floor(*this / divisor) when it is below 2^64; *this becomes the remainder.
    uint64_t DivideSmallQuotient(const BigUint& divisor);

  private:
    void Trim();
    Limbs limbs_; // least significant first, no leading zero limbs
};

// 5^k.
BigUint FivePower(uint32_t k);

// The extended real nearest to value * 2^scale (value > 0).
Extended RoundToExtended(bool negative, const BigUint& value, int64_t scale);

// The extended real nearest to (numerator / denominator) * 2^scale.
Extended RoundQuotientToExtended(bool negative, BigUint numerator, const BigUint& denominator,
                                 int64_t scale);

} // namespace detail

} // namespace pivek
