#include "detail/extendedbits.h"

namespace pivek {

namespace detail {

Extended RoundToExtended(bool negative, U128 top, bool sticky, int64_t scale)
{
    if (top == 0) return negative ? -0.0L : 0.0L;
    const int length = BitLength(top);
    // Normalise so that the leading bit sits at position 127.
    const int shift = 128 - length;
    top <<= shift;
    scale -= shift;
    // value = top * 2^scale, leading bit 2^(scale + 127)
    int64_t exponent = scale + 127;
    // Bits kept: 64 for a normal result, fewer on the subnormal grid.
    int64_t kept = 64;
    if (exponent < kMinNormalExponent) kept = 64 - (kMinNormalExponent - exponent);
    uint64_t significand;
    bool roundUp;
    if (kept <= 0) {
        // Below the least subnormal 2^-16445: at most half of it.
        const bool exactlyHalf = kept == 0 && top == (static_cast<U128>(1) << 127) && !sticky;
        const bool aboveHalf = kept == 0 && !exactlyHalf;
        significand = 0;
        roundUp = aboveHalf; // a tie goes to the even neighbour, zero
        exponent = kMinNormalExponent;
        if (roundUp) return Compose(negative, kMinNormalExponent, 1);
        return negative ? -0.0L : 0.0L;
    }
    const int dropped = static_cast<int>(128 - kept);
    significand = static_cast<uint64_t>(top >> dropped);
    const U128 rest = top & ((static_cast<U128>(1) << dropped) - 1);
    const U128 half = static_cast<U128>(1) << (dropped - 1);
    roundUp = rest > half || (rest == half && (sticky || (significand & 1)));
    if (kept < 64) exponent = kMinNormalExponent;
    if (roundUp) {
        ++significand;
        if (kept == 64 && significand == 0) { // carried out of 64 bits
            significand = 1ull << 63;
            ++exponent;
        }
        // A subnormal that carries into the top bit becomes the least normal
        // value, which Compose recognises by the top bit.
    }
    if (exponent > kMaxExponent) throw FloatError(FloatErrorKind::Overflow);
    return Compose(negative, static_cast<int32_t>(exponent), significand);
}

} // namespace detail

} // namespace pivek
