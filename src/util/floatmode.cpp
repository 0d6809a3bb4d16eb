#include "floatmode.h"

#include <cfenv>
#include <cstdint>

#include "extended.h"

namespace pivek {

#if PIVEK_HARDWARE_EXTENDED

namespace {

constexpr uint16_t kPrecisionMask = 0x0300; // bits 8-9: 11 = 64-bit significand
constexpr uint16_t kRoundingMask = 0x0C00;  // bits 10-11: 00 = to nearest
constexpr uint16_t kExtendedPrecision = 0x0300;

uint16_t ControlWord()
{
    uint16_t cw;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

} // namespace

void SetExtendedFloatMode()
{
    std::fesetround(FE_TONEAREST);
    uint16_t cw = ControlWord();
    cw = static_cast<uint16_t>((cw & ~(kPrecisionMask | kRoundingMask)) | kExtendedPrecision);
    __asm__ volatile("fldcw %0" : : "m"(cw));
}

bool IsExtendedFloatMode()
{
    const uint16_t cw = ControlWord();
    return (cw & kPrecisionMask) == kExtendedPrecision && (cw & kRoundingMask) == 0;
}

#else

// The software extended real rounds by itself, whatever the processor's
// floating-point unit is set to.
void SetExtendedFloatMode()
{
    std::fesetround(FE_TONEAREST);
}

bool IsExtendedFloatMode()
{
    return true;
}

#endif

} // namespace pivek
