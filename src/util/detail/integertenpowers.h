// 10^k as exact integers, for the digit arithmetic of the decimal
// conversion: TenPowerU64 for k <= 19, TenPowerU128 for k <= 38. The other
// forms of the powers of ten are in powersoften.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "extendedformat.h"

namespace pivek {

inline constexpr int kMaxTenPowerU64 = 19;
inline constexpr int kMaxTenPowerU128 = 38;

// 10^0 .. 10^Greatest in the type Integer, which holds them exactly.
template <typename Integer, int Greatest>
constexpr std::array<Integer, Greatest + 1> MakeTenPowers()
{
    std::array<Integer, Greatest + 1> p{};
    Integer v = 1;
    for (auto& e : p) {
        e = v;
        v *= 10;
    }
    return p;
}

inline constexpr auto kTenPowersU64 = MakeTenPowers<uint64_t, kMaxTenPowerU64>();
inline constexpr auto kTenPowersU128 = MakeTenPowers<detail::U128, kMaxTenPowerU128>();

constexpr uint64_t TenPowerU64(int k)
{
    return kTenPowersU64[static_cast<size_t>(k)];
}
constexpr detail::U128 TenPowerU128(int k)
{
    return kTenPowersU128[static_cast<size_t>(k)];
}

} // namespace pivek
