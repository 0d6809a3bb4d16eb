// Reading a numeric constant of the source text into the nearest extended
// real, at compile time: the program's constants (9.81, 3.6, 0.6, pi, ln 2,
// ...) get the same bits on every build, whatever the compiler's own
// `long double` is. Decimal literals (digits, an optional point, an optional
// exponent e±n) and hexadecimal ones (0x..., optional point, optional binary
// exponent p±n) are read exactly and rounded once, to nearest with ties to
// even; a constant beyond the largest finite value does not compile.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "extendedformat.h"

namespace pivek {

namespace detail {

namespace literal {

// An unsigned integer large enough for 5^5000 times a few dozen digits, with
// room to shift: the exact numerator and denominator of a constant.
struct Big {
    static constexpr int kLimbs = 200;
    std::array<uint64_t, kLimbs> limb{};
    int size = 0; // limbs in use, no leading zero limb

    constexpr void Trim()
    {
        while (size > 0 && limb[static_cast<size_t>(size - 1)] == 0) --size;
    }
    constexpr void MultiplyAdd(uint64_t factor, uint64_t addend)
    {
        U128 carry = addend;
        for (int i = 0; i < size; ++i) {
            const U128 p = static_cast<U128>(limb[static_cast<size_t>(i)]) * factor + carry;
            limb[static_cast<size_t>(i)] = static_cast<uint64_t>(p);
            carry = p >> 64;
        }
        if (carry != 0) {
            if (size == kLimbs) throw "numeric constant too long";
            limb[static_cast<size_t>(size++)] = static_cast<uint64_t>(carry);
        }
        Trim(); // a factor of 0
    }
    constexpr int BitLength() const
    {
        if (size == 0) return 0;
        return 64 * (size - 1) + (64 - std::countl_zero(limb[static_cast<size_t>(size - 1)]));
    }
    constexpr void ShiftLeft(int bits)
    {
        if (size == 0 || bits == 0) return;
        const int whole = bits / 64, part = bits % 64;
        if (size + whole + 1 > kLimbs) throw "numeric constant too long";
        for (int i = size + whole; i >= 0; --i) {
            const int from = i - whole;
            uint64_t v = from >= 0 && from < size ? limb[static_cast<size_t>(from)] << part : 0;
            if (part != 0 && from - 1 >= 0 && from - 1 < size)
                v |= limb[static_cast<size_t>(from - 1)] >> (64 - part);
            limb[static_cast<size_t>(i)] = v;
        }
        size += whole + 1;
        Trim();
    }
    // The 128 bits from position `bit` upwards (positions below 0 read 0).
    constexpr U128 BitsFrom(int bit) const
    {
        U128 r = 0;
        for (int i = 127; i >= 0; --i) {
            const int at = bit + i;
            r <<= 1;
            if (at >= 0 && at < 64 * size)
                r |= (limb[static_cast<size_t>(at / 64)] >> (at % 64)) & 1;
        }
        return r;
    }
    constexpr bool AnyBitBelow(int bit) const
    {
        for (int i = 0; i < size && 64 * i < bit; ++i) {
            const int n = bit - 64 * i;
            const uint64_t mask = n >= 64 ? ~0ull : (1ull << n) - 1;
            if (limb[static_cast<size_t>(i)] & mask) return true;
        }
        return false;
    }
    constexpr bool NotBelow(const Big& other) const
    {
        if (size != other.size) return size > other.size;
        for (int i = size - 1; i >= 0; --i) {
            const uint64_t a = limb[static_cast<size_t>(i)], b = other.limb[static_cast<size_t>(i)];
            if (a != b) return a > b;
        }
        return true;
    }
    constexpr void Subtract(const Big& smaller)
    {
        uint64_t borrow = 0;
        for (int i = 0; i < size; ++i) {
            const uint64_t s = i < smaller.size ? smaller.limb[static_cast<size_t>(i)] : 0;
            const U128 d = static_cast<U128>(limb[static_cast<size_t>(i)]) - s - borrow;
            limb[static_cast<size_t>(i)] = static_cast<uint64_t>(d);
            borrow = static_cast<uint64_t>(d >> 64) & 1;
        }
        Trim();
    }
};

constexpr int DigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// 5^k times `value` (k >= 0), 5^27 (below 2^63) at a time.
constexpr void MultiplyByFivePower(Big& value, int64_t k)
{
    constexpr uint64_t kFive27 = 7450580596923828125ull;
    for (; k >= 27; k -= 27) value.MultiplyAdd(kFive27, 0);
    uint64_t rest = 1;
    for (; k > 0; --k) rest *= 5;
    value.MultiplyAdd(rest, 0);
}

// floor(numerator / denominator) for a quotient below 2^128, in two 64-bit
// digits as in long division by hand (each estimated from the leading limbs
// and corrected at most twice); numerator becomes the remainder.
constexpr U128 DivideTwoDigits(Big& numerator, Big denominator)
{
    // Normalise: the divisor's top limb with its top bit set.
    const int normalise = (64 - denominator.BitLength() % 64) % 64;
    numerator.ShiftLeft(normalise);
    denominator.ShiftLeft(normalise);
    const int n = denominator.size;
    const uint64_t top = denominator.limb[static_cast<size_t>(n - 1)];
    U128 quotient = 0;
    for (int digit = 1; digit >= 0; --digit) {
        Big shifted = denominator;
        shifted.ShiftLeft(64 * digit);
        auto limbAt = [&](int i) {
            return i >= 0 && i < numerator.size ? numerator.limb[static_cast<size_t>(i)] : 0;
        };
        const U128 lead = (static_cast<U128>(limbAt(n + digit)) << 64) | limbAt(n + digit - 1);
        const U128 estimate = lead / top;
        uint64_t q = estimate >> 64 ? ~0ull : static_cast<uint64_t>(estimate);
        Big product = shifted;
        product.MultiplyAdd(q, 0);
        while (!numerator.NotBelow(product)) {
            --q;
            product.Subtract(shifted);
        }
        numerator.Subtract(product);
        quotient = (quotient << 64) | q;
    }
    return quotient;
}

// The nearest extended real to the literal `text` (as the compiler hands
// it to a raw literal operator).
constexpr ExtendedBits Read(const char* text)
{
    int base = 10;
    const char* p = text;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    }
    Big digits;
    int64_t fractionDigits = 0;
    bool point = false, any = false;
    for (;; ++p) {
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        if (*p == '\'') continue; // digit separator
        const int d = DigitValue(*p);
        if (d < 0 || d >= base || (base == 10 && (*p == 'e' || *p == 'E'))) break;
        digits.MultiplyAdd(static_cast<uint64_t>(base), static_cast<uint64_t>(d));
        any = true;
        if (point) ++fractionDigits;
    }
    if (!any) throw "a numeric constant needs digits";
    int64_t exponent = 0;
    if ((base == 10 && (*p == 'e' || *p == 'E')) || (base == 16 && (*p == 'p' || *p == 'P'))) {
        ++p;
        bool negative = false;
        if (*p == '+' || *p == '-') negative = *p++ == '-';
        if (DigitValue(*p) < 0 || DigitValue(*p) > 9) throw "an exponent needs digits";
        for (; DigitValue(*p) >= 0 && DigitValue(*p) <= 9; ++p) {
            exponent = exponent * 10 + DigitValue(*p);
            if (exponent > 100000) throw "exponent out of range";
        }
        if (negative) exponent = -exponent;
    }
    if (*p != '\0') throw "not a numeric constant";
    if (digits.size == 0) return {};

    // value = numerator / denominator * 2^binaryScale exactly, with
    // 10^t = 5^t 2^t: the denominator is 1 or a power of five
    Big& numerator = digits;
    Big denominator;
    denominator.MultiplyAdd(1, 1);
    int64_t binaryScale = 0;
    if (base == 16) {
        binaryScale = exponent - 4 * fractionDigits;
    } else {
        const int64_t tenPower = exponent - fractionDigits;
        binaryScale = tenPower;
        MultiplyByFivePower(tenPower >= 0 ? numerator : denominator,
                            tenPower >= 0 ? tenPower : -tenPower);
    }
    if (denominator.size == 1 && denominator.limb[0] == 1) {
        // A whole number: its leading 128 bits and whether any bit below is set.
        const int low = numerator.BitLength() - 128;
        const U128 top = numerator.BitsFrom(low);
        const bool sticky = low > 0 && numerator.AnyBitBelow(low);
        const RoundedBits r = RoundBits(false, top, sticky, binaryScale + low);
        if (r.overflow) throw "numeric constant beyond the extended range";
        return r.bits;
    }
    // Scale the division so that the quotient lies in [2^126, 2^128): more
    // than the 64 bits kept and the rounding bit; the remainder as `sticky`.
    const int shift = denominator.BitLength() - numerator.BitLength() + 127;
    if (shift >= 0) {
        numerator.ShiftLeft(shift);
    } else {
        denominator.ShiftLeft(-shift);
    }
    const U128 quotient = DivideTwoDigits(numerator, denominator);
    const bool sticky = numerator.size != 0;
    const RoundedBits r = RoundBits(false, quotient, sticky, binaryScale - shift);
    if (r.overflow) throw "numeric constant beyond the extended range";
    return r.bits;
}

} // namespace literal

} // namespace detail

} // namespace pivek
