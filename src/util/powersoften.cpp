#include "powersoften.h"

#include "detail/bignum.h"

namespace pivek {

Extended detail::ComputeNearestTenPower(int32_t k)
{
    // 10^k = 5^k 2^k, rounded once
    if (k >= 0) return RoundToExtended(false, FivePower(static_cast<uint32_t>(k)), k);
    return RoundQuotientToExtended(false, BigUint(1), FivePower(static_cast<uint32_t>(-k)), k);
}

} // namespace pivek
