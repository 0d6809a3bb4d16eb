// The software extended real against the x87 unit on one pair of operands:
// shared by the differential test and its fuzz target (x86-64 only).
#pragma once

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "detail/hardextended.h"
#include "detail/softextended.h"
#include "extended.h"

namespace pivek::diff {

using detail::ExtendedBits;

enum class Op { Add, Sub, Mul, Div };
inline constexpr Op kOps[] = {Op::Add, Op::Sub, Op::Mul, Op::Div};
inline const char* Name(Op op)
{
    switch (op) {
    case Op::Add:
        return "+";
    case Op::Sub:
        return "-";
    case Op::Mul:
        return "*";
    case Op::Div:
        return "/";
    }
    return "?";
}

template <typename X> X Raw(Op op, X a, X b)
{
    switch (op) {
    case Op::Add:
        return a + b;
    case Op::Sub:
        return a - b;
    case Op::Mul:
        return a * b;
    case Op::Div:
        return a / b;
    }
    return a;
}

// What a checked operation gives: a value or an error.
struct Outcome {
    ExtendedBits bits;
    std::optional<FloatErrorKind> error;
};

template <typename X> Outcome Checked(Op op, X a, X b)
{
    try {
        switch (op) {
        case Op::Add:
            return {detail::CheckedResultOf(a + b).Bits(), {}};
        case Op::Sub:
            return {detail::CheckedResultOf(a - b).Bits(), {}};
        case Op::Mul:
            return {detail::CheckedResultOf(a * b).Bits(), {}};
        case Op::Div:
            return {detail::CheckedQuotient(a, b).Bits(), {}};
        }
    } catch (const FloatError& e) {
        return {{}, e.kind()};
    }
    return {};
}

inline std::string Show(ExtendedBits b)
{
    std::ostringstream out;
    out << std::hex << b.signExponent << ':' << b.significand;
    return out.str();
}

inline bool IsNaNBits(ExtendedBits b)
{
    return (b.signExponent & 0x7FFF) == 0x7FFF && (b.significand << 1) != 0;
}

// Every difference between the two for operands a and b, as text; empty
// when they agree. NaNs agree as NaNs (their payloads are not compared).
inline std::string Differences(Op op, ExtendedBits a, ExtendedBits b)
{
    const HardExtended ha = HardExtended::FromBits(a), hb = HardExtended::FromBits(b);
    const SoftExtended sa = SoftExtended::FromBits(a), sb = SoftExtended::FromBits(b);
    std::string found;
    const ExtendedBits hr = Raw(op, ha, hb).Bits(), sr = Raw(op, sa, sb).Bits();
    if (!(hr == sr) && !(IsNaNBits(hr) && IsNaNBits(sr)))
        found += " result x87 " + Show(hr) + " software " + Show(sr) + ";";
    const Outcome hc = Checked(op, ha, hb), sc = Checked(op, sa, sb);
    if (hc.error != sc.error || (!hc.error && !(hc.bits == sc.bits)))
        found += " checked operation differs;";
    const bool hardOrder[] = {ha == hb, ha<hb, ha <= hb, ha> hb, ha >= hb, ha != hb};
    const bool softOrder[] = {sa == sb, sa<sb, sa <= sb, sa> sb, sa >= sb, sa != sb};
    for (int i = 0; i < 6; ++i) {
        if (hardOrder[i] != softOrder[i]) found += " comparison " + std::to_string(i) + " differs;";
    }
    if (!((-ha).Bits() == (-sa).Bits())) found += " negation differs;";
    // to a whole number, towards zero, within the range of int64_t
    const HardExtended limit = HardExtended::FromBits(16383 + 63, 1ull << 63); // 2^63
    if (ha < limit && ha > -limit && static_cast<int64_t>(ha) != static_cast<int64_t>(sa))
        found += " conversion to int64_t differs;";
    if (found.empty()) return found;
    return Show(a) + ' ' + Name(op) + ' ' + Show(b) + ':' + found;
}

} // namespace pivek::diff
