// The hardest arguments found for the correctly rounded functions, those
// whose exact results lie closest to a half-way point between two extended
// reals, as kept in data/hard_arguments.txt: one per line,
//
//   function  argument  result  closeness
//
// the function "ln", "2^f-1" or "tan"; argument and result as the bits of an
// extended real, 0xSSSS:MMMMMMMMMMMMMMMM (sign and biased exponent, then the
// significand); closeness N: the exact result lies about 2^-N units in the
// last place from a half-way point. Lines starting with # are comments.
#pragma once

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "detail/bigfloat.h"
#include "detail/extendedformat.h"
#include "detail/roundedfunctions.h"
#include "extended.h"

namespace pivek {

struct HardArgument {
    std::string function;
    Extended argument;
    Extended result;
    double closeness = 0;
};

// -log2 of the distance of y from the nearest half-way point between two
// extended reals, in units of the last place of its 64-bit significand: the
// count of bits past the rounding bit that agree with a half-way point (256
// at most, for the 256 bits looked at). 0 for a result that is not normal.
// y must be accurate well beyond the figure, and have at least 5 limbs.
inline double Closeness(const detail::BigFloat& y)
{
    using detail::U128;
    if (y.IsZero() || y.Exponent() < detail::kMinNormalExponent + 1) return 0;
    // phi: the 256 bits below the significand, a binary fraction of one unit
    U128 high = (static_cast<U128>(y.LimbFromTop(1)) << 64) | y.LimbFromTop(2);
    U128 low = (static_cast<U128>(y.LimbFromTop(3)) << 64) | y.LimbFromTop(4);
    // |phi - 1/2| * 2^256
    const U128 half = static_cast<U128>(1) << 127;
    if (high >= half) {
        high -= half;
    } else { // 2^255 - phi
        const bool borrow = low != 0;
        low = -low;
        high = half - high - (borrow ? 1 : 0);
    }
    if (high == 0 && low == 0) return 256;
    const double d = high != 0 ? std::ldexp(static_cast<double>(high), -128)
                               : std::ldexp(static_cast<double>(low), -256);
    return -std::log2(d);
}

inline std::string BitsText(Extended x)
{
    const detail::ExtendedBits b = x.Bits();
    char text[32];
    std::snprintf(text, sizeof text, "0x%04x:%016" PRIx64, b.signExponent, b.significand);
    return text;
}

inline bool ParseBits(const std::string& text, Extended& x)
{
    unsigned signExponent = 0;
    uint64_t significand = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "0x%4x:%16" SCNx64 "%n", &signExponent, &significand, &used) !=
            2 ||
        static_cast<size_t>(used) != text.size())
        return false;
    x = Extended::FromBits(static_cast<uint16_t>(signExponent), significand);
    return true;
}

// The function of the implementation under its name in the file; throws
// for an unknown name.
inline Extended EvaluateRounded(const std::string& function, Extended x)
{
    if (function == "ln") return detail::LnRounded(x);
    if (function == "2^f-1") return detail::TwoPowerMinusOneRounded(x);
    if (function == "tan") return detail::TanRounded(x);
    throw std::invalid_argument("unknown function " + function);
}

inline HardArgument MakeHardArgument(const std::string& function, Extended x, double closeness)
{
    return {function, x, EvaluateRounded(function, x), closeness};
}

inline std::string FormatHardArgument(const HardArgument& h)
{
    char closeness[32];
    std::snprintf(closeness, sizeof closeness, "%.1f", h.closeness);
    return h.function + " " + BitsText(h.argument) + " " + BitsText(h.result) + " " + closeness;
}

// Every entry of the file; throws with the line number on a malformed line
// or when the file cannot be read.
inline std::vector<HardArgument> ReadHardArguments(const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<HardArgument> entries;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        HardArgument h;
        std::string argument, result, rest;
        if (!(fields >> h.function >> argument >> result >> h.closeness) || (fields >> rest) ||
            !ParseBits(argument, h.argument) || !ParseBits(result, h.result))
            throw std::runtime_error(path + ":" + std::to_string(number) + ": malformed: " + line);
        entries.push_back(h);
    }
    return entries;
}

} // namespace pivek
