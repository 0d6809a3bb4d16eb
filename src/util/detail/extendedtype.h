// Which extended real the program computes with, and its literals: the type
// alone, for the lower layers that take values apart and put them together.
// The checked arithmetic that every calculation uses is in extended.h.
//
// Two implementations give the same bits, chosen at compile time: the x87
// unit where the compiler's `long double` is that format (x86-64 g++, clang,
// MinGW-w64), integer arithmetic everywhere else or when the build asks for
// it (PIVEK_SOFT_EXTENDED). Constants are written as literals with the
// suffix _x (9.81_x), read into the nearest extended real at compile time by
// the program's own reader, never by the compiler's `long double` parsing.
#pragma once

#include <cfloat>

#include "extendedliteral.h"
#include "softextended.h"

#if !defined(PIVEK_SOFT_EXTENDED) && (defined(__x86_64__) || defined(__i386__)) &&                 \
    LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define PIVEK_HARDWARE_EXTENDED 1
#include "hardextended.h"
#else
#define PIVEK_HARDWARE_EXTENDED 0
#endif

namespace pivek {

#if PIVEK_HARDWARE_EXTENDED
using Extended = HardExtended;
#else
using Extended = SoftExtended;
#endif

// The nearest extended real to a numeric constant: 9.81_x, 1e-5_x, 0x1p-63_x.
consteval Extended operator""_x(const char* text)
{
    return Extended::FromBits(detail::literal::Read(text));
}

} // namespace pivek
