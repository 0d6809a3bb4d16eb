#include "decimaldigits.h"

#include <cstring>

#include "bignum.h"
#include "decimalexponent.h"
#include "extendedbits.h"
#include "integertenpowers.h"

namespace pivek {

using detail::U128;

namespace {

constexpr int kMaxTenPower = kMaxTenPowerU128;       // 10^38 < 2^127
constexpr uint64_t kLow18 = 100000000000000000ull;   // 10^17
constexpr uint64_t kHigh18 = 1000000000000000000ull; // 10^18

// A 192-bit unsigned number, least significant limb first.
struct U192 {
    uint64_t limb[3];

    bool Bit(int i) const { return (limb[i / 64] >> (i % 64)) & 1; }

    // Whether any bit below position i is set.
    bool AnyBelow(int i) const
    {
        for (int l = 0; l < 3; ++l) {
            const int lo = l * 64;
            if (i <= lo) return false;
            const int n = i - lo;
            const uint64_t mask = n >= 64 ? ~0ull : ((1ull << n) - 1);
            if (limb[l] & mask) return true;
        }
        return false;
    }

    // The number shifted right by s bits, for results below 2^128.
    U128 ShiftedRight(int s) const
    {
        U128 r = 0;
        for (int l = 2; l >= 0; --l) {
            const int lo = l * 64 - s; // position of this limb's lowest bit after the shift
            if (lo >= 128 || lo <= -64) continue;
            r |= lo >= 0 ? static_cast<U128>(limb[l]) << lo : static_cast<U128>(limb[l] >> -lo);
        }
        return r;
    }
};

U192 Multiply(uint64_t a, U128 b)
{
    const U128 low = static_cast<U128>(a) * static_cast<uint64_t>(b);
    const U128 high = static_cast<U128>(a) * static_cast<uint64_t>(b >> 64) + (low >> 64);
    return {{static_cast<uint64_t>(low), static_cast<uint64_t>(high),
             static_cast<uint64_t>(high >> 64)}};
}

// round(mantissa * 2^q * 10^j) to nearest, ties to even, for the cases that
// fit 192-bit arithmetic; false otherwise.
bool ScaledAndRounded(uint64_t mantissa, int q, int j, U128& result)
{
    if (j >= 0 && j <= 19 && q < 0 && q > -128) {
        // mantissa * 10^j < 2^64 * 10^19 < 2^128: one 128-bit product
        const U128 product = static_cast<U128>(mantissa) * static_cast<uint64_t>(TenPowerU128(j));
        const int s = -q;
        U128 quotient = product >> s;
        const U128 rest = product & ((static_cast<U128>(1) << s) - 1);
        const U128 half = static_cast<U128>(1) << (s - 1);
        if (rest > half || (rest == half && (quotient & 1))) ++quotient;
        result = quotient;
        return true;
    }
    if (j >= 0) {
        if (j > kMaxTenPower || q >= 0 || q < -190) return false;
        const U192 product = Multiply(mantissa, TenPowerU128(j));
        const int s = -q;
        U128 quotient = product.ShiftedRight(s);
        if (product.Bit(s - 1) && (product.AnyBelow(s - 1) || (quotient & 1))) ++quotient;
        result = quotient;
        return true;
    }
    if (-j > kMaxTenPower || q > 64 || q < -60) return false;
    const U128 numerator = static_cast<U128>(mantissa) << (q > 0 ? q : 0);
    const U128 divisor = TenPowerU128(-j) << (q < 0 ? -q : 0);
    U128 quotient = numerator / divisor;
    const U128 remainder = numerator % divisor;
    const U128 twice = remainder << 1; // remainder < divisor < 2^127: no overflow
    if (twice > divisor || (twice == divisor && (quotient & 1))) ++quotient;
    result = quotient;
    return true;
}

// round(mantissa * 2^q * 10^j), to nearest with ties to even, exactly in big
// integers; for results below 2^64.
[[gnu::noinline]] uint64_t ScaledAndRoundedBig(uint64_t mantissa, int q, int j)
{
    using detail::BigUint;
    if (j >= 0) {
        // mantissa * 5^j * 2^(q + j)
        BigUint v = detail::FivePower(static_cast<uint32_t>(j));
        v.MultiplyBy(mantissa);
        const int64_t s = static_cast<int64_t>(q) + j;
        if (s >= 0) return static_cast<uint64_t>(v.ShiftLeft(s).BitsFrom(0));
        const uint64_t whole = static_cast<uint64_t>(v.BitsFrom(-s));
        const bool half = (v.BitsFrom(-s - 1) & 1) != 0;
        const bool rest = v.AnyBitBelow(-s - 1);
        return whole + (half && (rest || (whole & 1)) ? 1 : 0);
    }
    // mantissa * 2^(q - |j|) / 5^|j|
    BigUint numerator(mantissa);
    BigUint denominator = detail::FivePower(static_cast<uint32_t>(-j));
    const int64_t s = static_cast<int64_t>(q) + j;
    if (s >= 0) {
        numerator.ShiftLeft(s);
    } else {
        denominator.ShiftLeft(-s);
    }
    const uint64_t whole = numerator.DivideSmallQuotient(denominator); // numerator: the remainder
    numerator.ShiftLeft(1);
    const int c = Compare(numerator, denominator);
    return whole + (c > 0 || (c == 0 && (whole & 1)) ? 1 : 0);
}

template <bool exactOnly> U128 Scaled(uint64_t mantissa, int q, int j)
{
    U128 result;
    if (!exactOnly && ScaledAndRounded(mantissa, q, j, result)) return result;
    return ScaledAndRoundedBig(mantissa, q, j);
}

constexpr char kDigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// v < 10^9 as exactly nine ASCII digits, leading zeros included.
void WriteNineDigits(uint32_t v, char* out)
{
    for (int i = 7; i >= 1; i -= 2) {
        const uint32_t pair = v % 100;
        v /= 100;
        out[i] = kDigitPairs[2 * pair];
        out[i + 1] = kDigitPairs[2 * pair + 1];
    }
    out[0] = static_cast<char>('0' + v);
}

} // namespace

namespace {

template <bool exactOnly> DecimalDigits Convert(Extended x)
{
    DecimalDigits d;
    const detail::ExtendedParts p = detail::Decompose(x);
    // zero and subnormal values have no digits
    if (!(p.significand >> 63)) return d;
    const uint64_t mantissa = p.significand;
    const int e2 = p.exponent; // 2^e2 <= |x| < 2^(e2+1)
    const int q = e2 - 63;     // |x| = mantissa * 2^q
    // The decimal exponent is one more than this estimate, or two more.
    int exponent = detail::DecimalExponentOfTwoPower(e2) + 1;
    U128 scaled = Scaled<exactOnly>(mantissa, q, 18 - exponent);
    if (scaled >= kHigh18 && !(scaled == kHigh18)) {
        ++exponent;
        scaled = Scaled<exactOnly>(mantissa, q, 18 - exponent);
    }
    if (scaled < kLow18) { // the estimate was one too high
        --exponent;
        scaled = Scaled<exactOnly>(mantissa, q, 18 - exponent);
    }
    if (scaled >= kHigh18) { // rounding carried into a nineteenth digit
        scaled = kLow18;
        ++exponent;
    }
    d.nonZero = true;
    d.negative = p.negative;
    d.exponent = exponent;
    d.significand = static_cast<uint64_t>(scaled);
    return d;
}

} // namespace

DecimalDigits EighteenDigits(Extended x)
{
    return Convert<false>(x);
}

namespace detail {
DecimalDigits EighteenDigitsExact(Extended x)
{
    return Convert<true>(x);
}
} // namespace detail

void DecimalDigits::Write(char out[18]) const
{
    // Two groups of nine digits, each written two digits at a time.
    WriteNineDigits(static_cast<uint32_t>(significand / 1000000000u), out);
    WriteNineDigits(static_cast<uint32_t>(significand % 1000000000u), out + 9);
}

} // namespace pivek
