#include "decimaldigits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

DecimalDigits EighteenDigitsByLibrary(Extended x)
{
    DecimalDigits d;
    const int cls = std::fpclassify(x);
    if (cls == FP_ZERO || cls == FP_SUBNORMAL) return d;
    d.nonZero = true;
    d.negative = std::signbit(x);
    // "d.ddddddddddddddddde+N": one digit, the point, seventeen digits, the exponent
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(x));
    // The decimal point follows the C locale of the moment and may take more
    // than one byte: collect the digits around it.
    const char* p = buf;
    for (int i = 0; i < 18; ++p) {
        if (*p >= '0' && *p <= '9') {
            d.significand = d.significand * 10 + static_cast<uint64_t>(*p - '0');
            ++i;
        }
    }
    while (*p != 'e') ++p;
    d.exponent = static_cast<int32_t>(std::strtol(p + 1, nullptr, 10)) + 1;
    return d;
}

namespace {

using U128 = unsigned __int128;

constexpr int kMaxTenPower = 38; // 10^38 < 2^127

constexpr U128 TenTo(int k)
{
    U128 v = 1;
    for (int i = 0; i < k; ++i) v *= 10;
    return v;
}

struct TenPowers {
    U128 p[kMaxTenPower + 1];
    constexpr TenPowers() : p{}
    {
        for (int k = 0; k <= kMaxTenPower; ++k) p[k] = TenTo(k);
    }
};
constexpr TenPowers kTen;
constexpr uint64_t kLow18 = 100000000000000000ull;  // 10^17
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
        const U128 product = static_cast<U128>(mantissa) * static_cast<uint64_t>(kTen.p[j]);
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
        const U192 product = Multiply(mantissa, kTen.p[j]);
        const int s = -q;
        U128 quotient = product.ShiftedRight(s);
        if (product.Bit(s - 1) && (product.AnyBelow(s - 1) || (quotient & 1))) ++quotient;
        result = quotient;
        return true;
    }
    if (-j > kMaxTenPower || q > 64 || q < -60) return false;
    const U128 numerator = static_cast<U128>(mantissa) << (q > 0 ? q : 0);
    const U128 divisor = kTen.p[-j] << (q < 0 ? -q : 0);
    U128 quotient = numerator / divisor;
    const U128 remainder = numerator % divisor;
    const U128 twice = remainder << 1; // remainder < divisor < 2^127: no overflow
    if (twice > divisor || (twice == divisor && (quotient & 1))) ++quotient;
    result = quotient;
    return true;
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

DecimalDigits EighteenDigits(Extended x)
{
    // The x87 format: a 64-bit significand with explicit leading bit, then
    // the sign and a 15-bit biased exponent.
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &x, sizeof bytes);
    uint64_t mantissa;
    uint16_t signExponent;
    std::memcpy(&mantissa, bytes, 8);
    std::memcpy(&signExponent, bytes + 8, 2);
    const int biased = signExponent & 0x7FFF;
    if (biased == 0 || biased == 0x7FFF || !(mantissa >> 63)) return EighteenDigitsByLibrary(x);

    const int e2 = biased - 16383; // 2^e2 <= |x| < 2^(e2+1)
    const int q = e2 - 63;         // |x| = mantissa * 2^q
    // The decimal exponent is this estimate or one more.
    int exponent = static_cast<int>(std::floor(e2 * 0.30102999566398119521)) + 1;
    U128 scaled;
    if (!ScaledAndRounded(mantissa, q, 18 - exponent, scaled)) return EighteenDigitsByLibrary(x);
    if (scaled >= kHigh18) {
        ++exponent;
        if (!ScaledAndRounded(mantissa, q, 18 - exponent, scaled)) return EighteenDigitsByLibrary(x);
    }
    if (scaled == kHigh18) { // the rounding carried into a nineteenth digit
        scaled = kLow18;
        ++exponent;
    }
    if (scaled < kLow18 || scaled > kHigh18) return EighteenDigitsByLibrary(x);

    DecimalDigits d;
    d.nonZero = true;
    d.negative = (signExponent & 0x8000) != 0;
    d.exponent = exponent;
    d.significand = static_cast<uint64_t>(scaled);
    return d;
}

void DecimalDigits::Write(char out[18]) const
{
    // Two groups of nine digits, each written two digits at a time.
    WriteNineDigits(static_cast<uint32_t>(significand / 1000000000u), out);
    WriteNineDigits(static_cast<uint32_t>(significand % 1000000000u), out + 9);
}
