/*
 * Wraps the shared RoundBits step, turning its overflow flag into a thrown FloatError.
 */
#include "extendedbits.h"

#include "floaterror.h"

namespace pivek {

namespace detail {

Extended RoundToExtended(bool negative, U128 top, bool sticky, int64_t scale)
{
    const RoundedBits r = RoundBits(negative, top, sticky, scale);
    // r.bits holds an infinity here, so throwing keeps it from reaching the caller.
    if (r.overflow) throw FloatError(FloatErrorKind::Overflow);
    return Extended::FromBits(r.bits);
}

} // namespace detail

} // namespace pivek
