/*
 * Maps the stored error kind to a string literal, so the message needs no allocation and outlives
 * the exception.
 */
#include "floaterror.h"

namespace pivek {

const char* FloatError::what() const noexcept
{
    switch (kind_) {
    case FloatErrorKind::Overflow:
        return "Gleitkommaüberlauf";
    case FloatErrorKind::InvalidOperation:
        return "Ungültige Gleitkommaoperation";
    case FloatErrorKind::DivisionByZero:
        return "Gleitkommadivision durch Null";
    }
    // Reached only when kind_ holds none of the three enumerators.
    return "Ungültige Gleitkommaoperation";
}

} // namespace pivek
