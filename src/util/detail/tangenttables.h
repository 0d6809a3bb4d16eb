// The constants of the fast tangent: 2/pi, pi/2, tan(j/64) and the series
// of tan b / b, as binary fractions. They were worked out once with the
// many-limb arithmetic of the slow path (truncated, not rounded), and the
// tests work every one of them out again and compare.
#pragma once

#include <array>
#include <cstdint>

#include "extendedbits.h"

namespace pivek::detail {

constexpr U128 Fraction(uint64_t high, uint64_t low)
{
    return (static_cast<U128>(high) << 64) | low;
}

// The leading 256 bits of 2/pi = 0.g0 g1 g2 g3 ... in base 2^64.
inline constexpr std::array<uint64_t, 4> kTwoOverPiBits{
    0xa2f9836e4e441529,
    0xfc2757d1f534ddc0,
    0xdb6295993c439041,
    0xfe5163abdebbc561,
};

// pi/2 * 2^127 = pi/4 * 2^128.
inline constexpr U128 kHalfPi = Fraction(0xc90fdaa22168c234, 0xc4c6628b80dc1cd1);

// tan(j/64) * 2^128 for j = 0 .. 50.
// clang-format off
inline constexpr std::array<U128, 51> kTanSteps{
    Fraction(0x0000000000000000, 0x0000000000000000),
    Fraction(0x04001555dde1522b, 0x86d7d815d1c1ba08),
    Fraction(0x0800aabbbd76042b, 0xe9164bf404c30144),
    Fraction(0x0c024081b7222913, 0xd85e10c65fcd9945),
    Fraction(0x1005577854df0083, 0x293be639057b0c68),
    Fraction(0x140a71317603a978, 0xd073c8f7f9714f8c),
    Fraction(0x18121042019d3979, 0x4f795058f4d8f85a),
    Fraction(0x1c1cb884ae7ce2e6, 0xe0c30548f3993c2a),
    Fraction(0x202aef5e2a2349c0, 0x8b3eb70e5a9fe69f),
    Fraction(0x243d3c02ea3b37e7, 0x0d1647a324b7e726),
    Fraction(0x285427bef772cf33, 0xf35b90bf29fc858e),
    Fraction(0x2c703e40043a0f9b, 0x27c4718609e765e4),
    Fraction(0x30920de2264ad012, 0x0efcd2f809c28c58),
    Fraction(0x34ba27ff8eedeadc, 0x48c151d1c6b4041f),
    Fraction(0x38e92143a3c25a74, 0xbf039234da501f05),
    Fraction(0x3d1f9201e06ed523, 0x472b391c02832065),
    Fraction(0x415e1690f1315798, 0xe5006225970a2f43),
    Fraction(0x45a54faa7ec95c20, 0xd607e6efb1e0f0ba),
    Fraction(0x49f5e2d02ddc11f3, 0x91de0df335d5d065),
    Fraction(0x4e507ab65ecca346, 0x4908cc1c63d6747f),
    Fraction(0x52b5c7b54738e247, 0x3bd4dd000b4eaf85),
    Fraction(0x572680410c052b3a, 0xe288a331edebbffd),
    Fraction(0x5ba36169924f827f, 0x1715a874dc845e1f),
    Fraction(0x602d2f62cef7642b, 0x5004f21286a199e7),
    Fraction(0x64c4b6166fe2bf10, 0xb110a415f3fe1ad8),
    Fraction(0x696ac9bfd00fb3d5, 0xba14704dc0b27b9f),
    Fraction(0x6e20479340270bb4, 0x1f9b736056525f75),
    Fraction(0x72e61671c9026336, 0xe03abfd420476bdd),
    Fraction(0x77bd27aaacde851e, 0x48c7a265427b3c9b),
    Fraction(0x7ca677cc0f3aeb9b, 0x692d6a20bd569f23),
    Fraction(0x81a30f845342e51c, 0x5bab76cba2b7636f),
    Fraction(0x86b40495edb26cdd, 0xd48ef59abecb7037),
    Fraction(0x8bda7adf9a3a5218, 0xbcb2403c41222664),
    Fraction(0x9117a57b1e56695f, 0xfe451c2abd5e441d),
    Fraction(0x966cc7f5055c40df, 0x802619caae5503e5),
    Fraction(0x9bdb37a00c746ee7, 0x66cc61af3f1da331),
    Fraction(0xa1645d074a9bcee7, 0xe82c8b86a9642fb5),
    Fraction(0xa709b582825af630, 0x563dcc444ced2954),
    Fraction(0xacccd4f07a894614, 0x0afb35e3a2bcb646),
    Fraction(0xb2af679bbb7784af, 0xf35068022937a2c9),
    Fraction(0xb8b3344ea0f77c17, 0x600633425a979667),
    Fraction(0xbeda1e9c5b165291, 0x3a78e63b427e2c67),
    Fraction(0xc52629653ad3ba9a, 0xcdcd7d49ac2338ca),
    Fraction(0xcb99799d8a3090e1, 0x6a283fea1bcef27d),
    Fraction(0xd236595f35058ed6, 0x59b134e20d2548a3),
    Fraction(0xd8ff3b4fb8aa7132, 0xaa55fd9947cfef29),
    Fraction(0xdff6be65335a4b1a, 0x46f9a9b248a1deca),
    Fraction(0xe71fb2170ad7acce, 0x60a61ae729c2e238),
    Fraction(0xee7d1b0887775f06, 0x184cd76c016f1b8c),
    Fraction(0xf612383dfb343b19, 0x6da3f5ba3b41f882),
    Fraction(0xfde288efac8bfa9c, 0xdde7bbc5e0d11124),
};

// c_k * 2^128 for tan b = b (1 + c1 b^2 + ... + c7 b^14), c0 unused.
inline constexpr std::array<U128, 8> kTanSeries{
    Fraction(0x0000000000000000, 0x0000000000000000),
    Fraction(0x5555555555555555, 0x5555555555555555),
    Fraction(0x2222222222222222, 0x2222222222222222),
    Fraction(0x0dd0dd0dd0dd0dd0, 0xdd0dd0dd0dd0dd0d),
    Fraction(0x05993d220b043e7c, 0xcb5aee9277605993),
    Fraction(0x0244dc6abcd84791, 0xeb6a3872e9f6403b),
    Fraction(0x00eb69e870abeefd, 0xafe606d2e4d1e65f),
    Fraction(0x005f68d914add78a, 0xda8764d7a2d130cc),
};
// clang-format on

} // namespace pivek::detail
