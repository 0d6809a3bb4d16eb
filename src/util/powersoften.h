// Powers of ten, in the forms that reading and writing numbers need. They
// differ on purpose, each is named for what it is:
//
// - TenPowerU64 / TenPowerU128: 10^k as exact integers, for the digit
//   arithmetic of the decimal conversion (k <= 19 and k <= 38), in
//   detail/integertenpowers.h, where the conversion finds them.
// - ExactTenPower: 10^k as an extended real for 0 <= k <= 27, the powers the
//   64-bit significand holds exactly; the decimal reader scales by them.
// - NearestTenPower: the extended real nearest to 10^k, for deciding the
//   decimal exponent of a value by comparison instead of by a logarithm.
//
// NearestTenPower is computed on first use and kept. What TenPower gives for a
// whole k (a few units in the last place away from 10^k) is TenPowerOfWhole
// in utilmath.h, which builds on this file and not the other way round.
#pragma once

#include <cstddef>
#include <cstdint>

#include "detail/integertenpowers.h"
#include "extended.h"

namespace pivek {

inline constexpr int kMaxExactTenPower = 27;

// 10^k, 0 <= k <= 27 (10^27 = 5^27 2^27 with 5^27 < 2^64).
inline constexpr auto kExactTenPowers = MakeTenPowers<Extended, kMaxExactTenPower>();
inline Extended ExactTenPower(int k)
{
    return kExactTenPowers[static_cast<size_t>(k)];
}

namespace detail {

// Values worked out on first use and kept, one slot per whole exponent; an
// empty slot holds 0, which none of the kept powers is.
template <int Least, int Greatest> struct KeptPowers {
    Extended value[Greatest - Least + 1] = {};

    template <typename Compute> Extended Get(int32_t k, Compute compute)
    {
        Extended& slot = value[k - Least];
        if (slot == 0) slot = compute(k);
        return slot;
    }
};

Extended ComputeNearestTenPower(int32_t k);
inline KeptPowers<-4931, 4932> keptNearestTenPowers;

} // namespace detail

// The extended real nearest to 10^k, for -4931 <= k <= 4932 (all of them
// normal numbers).
inline constexpr int kLeastNearestTenPower = -4931;
inline constexpr int kGreatestNearestTenPower = 4932;
inline Extended NearestTenPower(int32_t k)
{
    return detail::keptNearestTenPowers.Get(k, detail::ComputeNearestTenPower);
}

} // namespace pivek
