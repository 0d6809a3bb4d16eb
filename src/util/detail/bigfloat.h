// Binary floating-point numbers of many limbs, for the slow path of the
// correctly rounded functions: when the fast result lies too close to a
// rounding boundary, the value is computed again with hundreds of bits and
// rounded from there (the series that do so are in bigfloatseries.h).
//
// Every operation truncates its exact result to the working precision, so it
// is off by less than one unit in the last place (2^-(64 n - 1) relative for
// n limbs).
#pragma once

#include <cstddef>
#include <cstdint>

#include "extendedbits.h"
#include "limbvector.h"

namespace pivek {

namespace detail {

// Limbs kept inside a BigFloat: the slow paths' widest precision
// (kMostSlowPathLimbs, bigfloatseries.h) plus the few extra limbs the
// tangent's argument reduction works with. Wider significands still work;
// they live on the heap.
inline constexpr size_t kBigFloatInlineLimbs = 64;

class BigFloat {
  public:
    // Zero with n limbs of significand.
    explicit BigFloat(int limbs) : m_(static_cast<size_t>(limbs), 0) {}
    static BigFloat FromExtended(Extended x, int limbs);
    static BigFloat FromInteger(uint64_t v, int limbs);

    int Limbs() const { return static_cast<int>(m_.size()); }
    bool IsZero() const { return m_.back() == 0; }
    bool Negative() const { return negative_; }
    // |x| lies in [2^(Exponent() - 1), 2^Exponent()) when x is not zero.
    int64_t Exponent() const { return exponent_; }

    BigFloat operator-() const;
    BigFloat Scaled(int64_t twoPower) const; // x * 2^twoPower, exact
    BigFloat Truncated(int limbs) const;     // to another precision

    friend BigFloat operator+(const BigFloat& a, const BigFloat& b);
    friend BigFloat operator-(const BigFloat& a, const BigFloat& b) { return a + (-b); }
    friend BigFloat operator*(const BigFloat& a, const BigFloat& b);
    friend BigFloat operator/(const BigFloat& a, const BigFloat& b);
    BigFloat DividedBy(uint64_t d) const;

    // The nearest whole number (ties away from zero), for |x| < 2^63, and
    // whether it is odd.
    int64_t NearestWhole() const;

    // Limb i of the significand, counted from the most significant.
    uint64_t LimbFromTop(int i) const { return m_[m_.size() - 1 - static_cast<size_t>(i)]; }
    // floor(|x| * 2^128) for |x| < 1: the value as a 128-bit binary fraction.
    U128 Fraction128() const;

    // The extended real nearest to this value.
    Extended Rounded() const;
    // Whether every value within 2^-accurateBits (relative) of this one
    // rounds to the same extended real.
    bool RoundsSafely(int accurateBits) const;

  private:
    friend struct BigFloatBuilder;

    bool negative_ = false;
    int64_t exponent_ = 0;
    LimbVector<kBigFloatInlineLimbs> m_; // least significant limb first; top bit set unless zero
};

} // namespace detail

} // namespace pivek
