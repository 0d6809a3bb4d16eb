// The software extended real against the x87 unit: for two operands taken
// from the input's bytes (ten each, the 80-bit layout, any encoding), every
// operation must give the same bits (NaNs only as NaNs), the checked one the
// same value or error, and the comparisons, the negation and the conversion
// to int64_t the same answers.
#include <cstdint>
#include <cstring>
#include <string>

#include "extendeddiff.h"
#include "floatmode.h"
#include "fuzzcheck.h"

using namespace pivek;

namespace {

detail::ExtendedBits OperandAt(const uint8_t* bytes)
{
    detail::ExtendedBits b;
    std::memcpy(&b.significand, bytes, 8);
    b.signExponent = static_cast<uint16_t>(bytes[8] | bytes[9] << 8);
    return b;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetExtendedFloatMode(); // as the programs do at start
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint8_t bytes[20] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    const detail::ExtendedBits a = OperandAt(bytes), b = OperandAt(bytes + 10);
    for (diff::Op op : diff::kOps) {
        const std::string d = diff::Differences(op, a, b);
        if (!d.empty()) FuzzFail("the software extended real differs from the x87 unit", d);
    }
    return 0;
}
