#include <array>
#include <cmath>
#include <cstdint>

#include "utilstr.h"

namespace {

// 10^0 .. 10^27 are exact in the extended format.
constexpr int kExactPowers = 28;

constexpr std::array<Extended, kExactPowers> MakeExactPowers()
{
    std::array<Extended, kExactPowers> p{};
    Extended v = 1;
    for (int i = 0; i < kExactPowers; ++i) {
        p[i] = v;
        v *= 10;
    }
    return p;
}

constexpr std::array<Extended, kExactPowers> kExactPowerOfTen = MakeExactPowers();

// 10^k for 0 <= k <= 4932; beyond 10^27 the power is the library's, within a
// unit in the last place. Infinite above the range.
Extended PowerOfTen(int64_t k)
{
    if (k < kExactPowers) return kExactPowerOfTen[static_cast<size_t>(k)];
    return powl(10.0L, static_cast<Extended>(k));
}

// Bounds that keep the arithmetic on the digits and the exponent finite for
// texts of any length. Once the accumulated mantissa reaches kMantissaCap,
// further digits are too small to reach its last bit; they are counted as a
// power of ten instead of being added.
constexpr Extended kMantissaCap = 1e4900L;
constexpr int64_t kExponentCap = 1000000000; // far beyond any representable power
constexpr int64_t kLargestPower = 4932;      // 10^4932 < max < 10^4933

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// mantissa * 10^power for a whole mantissa >= 1.
Extended Scale(Extended mantissa, int64_t power)
{
    if (power == 0) return mantissa;
    if (power > 0) {
        if (power > kLargestPower + 1) throw FloatError(FloatErrorKind::Overflow);
        return Mul(mantissa, PowerOfTen(power));
    }
    int64_t down = -power;
    // The mantissa lies below 10^4902 and the smallest subnormal above
    // 10^-4952: anything further down is zero.
    if (down > 4902 + 4952) return 0.0L;
    Extended v = mantissa;
    while (down > kLargestPower) {
        v = v / PowerOfTen(kLargestPower);
        down -= kLargestPower;
    }
    return v / PowerOfTen(down);
}

} // namespace

Extended ParseNumber(std::string_view text)
{
    const size_t n = text.size();
    const size_t firstComma = text.find(',');
    // The text as the reader sees it: the first comma reads as a point.
    auto at = [&](size_t k) { return k == firstComma ? '.' : text[k]; };

    size_t i = 0;
    while (i < n && at(i) == ' ') ++i;
    bool negative = false;
    if (i < n && (at(i) == '+' || at(i) == '-')) {
        negative = at(i) == '-';
        ++i;
    }
    if (i >= n) return 0.0L; // nothing after the blanks or the sign

    Extended mantissa = 0;
    int64_t power = 0; // exponent minus digits after the point, plus dropped digits
    auto takeDigit = [&](char c, bool afterPoint) {
        if (mantissa < kMantissaCap) {
            mantissa = mantissa * 10 + static_cast<Extended>(c - '0');
            if (afterPoint) --power;
        } else if (!afterPoint) {
            ++power;
        }
    };

    while (i < n && IsDigit(at(i))) takeDigit(at(i++), false);
    if (i < n && at(i) == '.') {
        ++i;
        while (i < n && IsDigit(at(i))) takeDigit(at(i++), true);
    }
    if (i < n && (at(i) == 'e' || at(i) == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (at(i) == '+' || at(i) == '-')) {
            negativeExponent = at(i) == '-';
            ++i;
        }
        if (i >= n || !IsDigit(at(i))) return 0.0L;
        int64_t exponent = 0;
        while (i < n && IsDigit(at(i))) {
            if (exponent < kExponentCap) exponent = exponent * 10 + (at(i) - '0');
            ++i;
        }
        power += negativeExponent ? -exponent : exponent;
    }
    if (i != n) return 0.0L;

    const Extended magnitude = mantissa == 0 ? 0.0L : Scale(mantissa, power);
    return negative ? -magnitude : magnitude;
}
