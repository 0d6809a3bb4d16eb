// The correctly rounded functions against GNU MPFR as an independent
// reference: every result must be the extended real nearest to the exact
// value (ties to even, subnormal results on their grid), as MPFR rounds it.
#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "detail/decimaldigits.h"
#include "detail/extendedbits.h"
#include "detail/roundedfunctions.h"
#include "extendedtesting.h"
#include "floatmode.h"
#include "hardarguments.h"
#include "powersoften.h"
#include "utilmath.h"
#include "utilstr.h"

using namespace pivek;

namespace {

// Arguments per function: random ones over the whole range plus the hard ones.
constexpr int kRandomArguments = 1000000;

// An MPFR number of the given precision, freed at the end of its scope.
class Big {
  public:
    explicit Big(mpfr_prec_t precision) { mpfr_init2(v_, precision); }
    ~Big() { mpfr_clear(v_); }
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
    mpfr_ptr get() { return v_; }

  private:
    mpfr_t v_;
};

// The extended format's exponent range in MPFR's terms (MPFR significands
// lie in [1/2, 1)): largest value below 2^16384, least subnormal 2^-16445.
struct ExtendedRange {
    ExtendedRange()
    {
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
    }
    ~ExtendedRange()
    {
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
    }
};

// x into an MPFR number of at least 64 bits, exactly.
void SetExtended(mpfr_ptr target, Extended x)
{
    const detail::ExtendedParts p = detail::Decompose(x);
    mpfr_set_ui_2exp(target, p.significand, p.exponent - 63, MPFR_RNDN);
    if (p.negative) mpfr_neg(target, target, MPFR_RNDN);
}

// An MPFR number that holds an extended real (or an infinity) exactly, as
// that extended real.
Extended ExactExtended(mpfr_srcptr v)
{
    const bool negative = mpfr_signbit(v) != 0;
    if (mpfr_inf_p(v)) return negative ? -kInfinity : kInfinity;
    if (mpfr_zero_p(v)) return negative ? -0.0_x : 0.0_x;
    mpz_t m;
    mpz_init(m);
    const mpfr_exp_t e = mpfr_get_z_2exp(m, v);
    mpz_abs(m, m);
    // at most 64 bits: the significand of the value
    const Extended significand = static_cast<uint64_t>(mpz_get_ui(m));
    mpz_clear(m);
    const Extended magnitude = ScaleByTwoPower(significand, e);
    return negative ? -magnitude : magnitude;
}

// Rounds a high-precision value once to the extended format, as the nearest
// extended real (subnormal grid included); +-infinity when it overflows.
// MPFR rounds to 64 bits first and then, told which way that went, onto the
// subnormal grid without a second rounding error; the result, an extended
// real, is then read out exactly.
Extended RoundOnce(mpfr_srcptr exact)
{
    Big r(64);
    int inexact = mpfr_set(r.get(), exact, MPFR_RNDN);
    {
        ExtendedRange range;
        inexact = mpfr_check_range(r.get(), inexact, MPFR_RNDN);
        mpfr_subnormalize(r.get(), inexact, MPFR_RNDN);
    }
    return ExactExtended(r.get());
}

// The extended real nearest to a decimal text, the same way.
Extended NearestToText(const std::string& text)
{
    Big r(64);
    int inexact = mpfr_strtofr(r.get(), text.c_str(), nullptr, 10, MPFR_RNDN);
    {
        ExtendedRange range;
        inexact = mpfr_check_range(r.get(), inexact, MPFR_RNDN);
        mpfr_subnormalize(r.get(), inexact, MPFR_RNDN);
    }
    return ExactExtended(r.get());
}

// A value computed twice at a high precision, rounded down and up, gives the
// reference when both round to the same extended real; otherwise the
// precision grows.
template <typename Compute> Extended NearestOfBracket(Compute compute)
{
    for (mpfr_prec_t precision = 256;; precision *= 2) {
        Big low(precision), high(precision);
        compute(low.get(), MPFR_RNDD);
        compute(high.get(), MPFR_RNDU);
        const Extended a = RoundOnce(low.get());
        const Extended b = RoundOnce(high.get());
        if (a == b || precision > 8192) return a;
    }
}

bool SameBits(Extended a, Extended b)
{
    const detail::ExtendedParts p = detail::Decompose(a), q = detail::Decompose(b);
    return p.negative == q.negative && p.exponent == q.exponent && p.significand == q.significand;
}

std::string Hex(Extended x)
{
    std::ostringstream text;
    text << x;
    return text.str();
}

// A random finite extended real with its binary exponent in [lowest, highest]
// (normal), or a subnormal one when lowest is below -16382.
Extended RandomExtended(std::mt19937_64& random, int lowest, int highest)
{
    const int e = lowest + static_cast<int>(random() % static_cast<uint64_t>(highest - lowest + 1));
    if (e < detail::kMinNormalExponent) {
        const int bits = 64 - (detail::kMinNormalExponent - e);
        if (bits <= 0) return detail::Compose(false, detail::kMinNormalExponent, 1);
        return detail::Compose(false, detail::kMinNormalExponent, (random() >> (64 - bits)) | 1);
    }
    return detail::Compose(false, e, random() | (1ull << 63));
}

Extended Neighbour(Extended x, int steps)
{
    for (; steps > 0; --steps) x = NextAfter(x, kInfinity);
    for (; steps < 0; ++steps) x = NextAfter(x, -kInfinity);
    return x;
}

// Tallies agreements and shows the first disagreements.
class Tally {
  public:
    explicit Tally(const char* what, long long atLeast = kRandomArguments)
        : what_(what), atLeast_(atLeast)
    {
    }
    ~Tally()
    {
        std::printf("[ reference ] %s: %lld arguments, %lld equal to MPFR\n", what_, total_,
                    equal_);
        EXPECT_EQ(equal_, total_) << what_;
        EXPECT_GE(total_, atLeast_) << what_;
    }
    void Check(bool equal, const std::string& detail)
    {
        ++total_;
        if (equal) {
            ++equal_;
        } else if (shown_++ < 10) {
            ADD_FAILURE() << what_ << ": " << detail;
        }
    }

  private:
    const char* what_;
    long long atLeast_;
    long long total_ = 0, equal_ = 0;
    int shown_ = 0;
};

class Reference : public ::testing::Test {
  protected:
    void SetUp() override { SetExtendedFloatMode(); }
};

// ---- ln: the table's ln 2 times log2 a -----------------------------------------

Extended ReferenceLn(Extended a)
{
    return NearestOfBracket([a](mpfr_ptr out, mpfr_rnd_t direction) {
        Big x(64), ln2(64);
        SetExtended(x.get(), a);
        SetExtended(ln2.get(), detail::kLn2);
        mpfr_log2(out, x.get(), direction);
        mpfr_mul(out, out, ln2.get(), direction);
    });
}

TEST_F(Reference, NaturalLogarithm)
{
    Tally tally("ln (ln2 * log2 a)");
    auto check = [&](Extended a) {
        const Extended mine = detail::LnRounded(a);
        const Extended ref = ReferenceLn(a);
        tally.Check(SameBits(mine, ref), "a=" + Hex(a) + " got " + Hex(mine) + " want " + Hex(ref));
    };
    std::mt19937_64 random(1);
    for (int i = 0; i < kRandomArguments; ++i) check(RandomExtended(random, -16445, 16383));
    // near the powers of ten, where the decimal exponent is decided
    for (int k = kLeastNearestTenPower; k <= kGreatestNearestTenPower; ++k)
        for (int s = -3; s <= 3; ++s) check(Neighbour(NearestTenPower(k), s));
    // near 1, powers of two, the ends of the range
    for (int s = -2000; s <= 2000; ++s) check(Neighbour(1.0_x, s));
    for (int e = -16445; e <= 16383; e += 7) check(ScaleByTwoPower(1.0_x, e));
    check(std::numeric_limits<Extended>::max());
    check(std::numeric_limits<Extended>::denorm_min());
    check(std::numeric_limits<Extended>::min());
    check(10.0_x);
}

// ---- 2^f - 1 ------------------------------------------------------------------

Extended ReferenceTwoPowerMinusOne(Extended f)
{
    return NearestOfBracket([f](mpfr_ptr out, mpfr_rnd_t direction) {
        Big x(64);
        SetExtended(x.get(), f);
        mpfr_exp2m1(out, x.get(), direction);
    });
}

TEST_F(Reference, TwoPowerMinusOne)
{
    Tally tally("2^f - 1");
    auto check = [&](Extended f) {
        const Extended mine = detail::TwoPowerMinusOneRounded(f);
        const Extended ref = ReferenceTwoPowerMinusOne(f);
        tally.Check(SameBits(mine, ref), "f=" + Hex(f) + " got " + Hex(mine) + " want " + Hex(ref));
    };
    std::mt19937_64 random(2);
    for (int i = 0; i < kRandomArguments; ++i) {
        const Extended f = RandomExtended(random, -16445, -2); // |f| < 1/2
        check((random() & 1) ? -f : f);
    }
    // the remainders that TenPower meets for whole powers
    for (int k = -4960; k <= 4940; ++k) {
        const Extended t =
            Mul(Mul(static_cast<Extended>(k), detail::LnRounded(10)), detail::kLog2E);
        check(t - NearestWhole(t));
    }
    for (Extended f : {0.5_x, -0.5_x, NextAfter(0.5_x, 0.0_x), NextAfter(-0.5_x, 0.0_x)}) check(f);
    for (int s = 1; s <= 100; ++s) {
        check(Neighbour(0.0_x, s));
        check(Neighbour(0.0_x, -s));
    }
}

// ---- the tangent ---------------------------------------------------------------

Extended ReferenceTan(Extended x)
{
    return NearestOfBracket([x](mpfr_ptr out, mpfr_rnd_t direction) {
        Big v(64);
        SetExtended(v.get(), x);
        mpfr_tan(out, v.get(), direction);
    });
}

// The extended reals nearest to k pi/2.
Extended NearestQuarterTurns(uint64_t k)
{
    Big v(512);
    mpfr_const_pi(v.get(), MPFR_RNDN);
    mpfr_mul_ui(v.get(), v.get(), static_cast<unsigned long>(k), MPFR_RNDN);
    mpfr_div_2ui(v.get(), v.get(), 1, MPFR_RNDN);
    return RoundOnce(v.get());
}

TEST_F(Reference, Tangent)
{
    Tally tally("tan");
    long long fast = 0;
    auto check = [&](Extended x) {
        if (!(AbsoluteValue(x) < 9223372036854775808.0_x)) return;
        const Extended mine = TanOf(x);
        const Extended ref = ReferenceTan(x);
        Extended quick;
        if (detail::TanFast(x, quick)) {
            ++fast;
            if (!SameBits(quick, ref)) ADD_FAILURE() << "fast path decided wrongly for " << Hex(x);
        }
        tally.Check(SameBits(mine, ref), "x=" + Hex(x) + " got " + Hex(mine) + " want " + Hex(ref));
    };
    std::mt19937_64 random(3);
    for (int i = 0; i < kRandomArguments; ++i) {
        const Extended x = RandomExtended(random, (i % 4 == 0) ? -16445 : -40, 62);
        check((random() & 1) ? -x : x);
    }
    // next to the zeros and poles: multiples of pi/2 and their neighbours
    for (uint64_t k = 1; k <= 2000; ++k)
        for (int s = -3; s <= 3; ++s) check(Neighbour(NearestQuarterTurns(k), s));
    for (int i = 0; i < 20000; ++i) {
        const uint64_t k = random() >> (1 + random() % 63);
        for (int s = -1; s <= 1; ++s) check(Neighbour(NearestQuarterTurns(k | 1), s));
    }
    // friction angles in degrees: whole degrees and the multiples of 90 up to
    // the limit of the tangent
    for (int d = -3600; d <= 3600; ++d) check(DegToRadian(static_cast<Extended>(d)));
    for (Extended d = 90; d < 5.28e20_x; d *= 3) check(DegToRadian(d));
    for (int s = -50; s <= 0; ++s) check(Neighbour(9223372036854775808.0_x, s - 1));
    std::printf("[ reference ] tan: the fast path decided %lld of them\n", fast);
}

// ---- the eighteen digits --------------------------------------------------------

std::string Describe(const DecimalDigits& d)
{
    char digits[18];
    d.Write(digits);
    return std::string(d.negative ? "-" : "") + std::string(digits, 18) + "e" +
           std::to_string(d.exponent);
}

std::string ReferenceDigits(Extended x)
{
    Big v(64);
    SetExtended(v.get(), x);
    mpfr_exp_t exponent;
    char* text = mpfr_get_str(nullptr, &exponent, 10, 18, v.get(), MPFR_RNDN);
    std::string s = text;
    mpfr_free_str(text);
    const bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    return std::string(negative ? "-" : "") + s + "e" + std::to_string(exponent);
}

TEST_F(Reference, EighteenDigits)
{
    Tally tally("eighteen digits");
    auto check = [&](Extended x) {
        const std::string mine = Describe(EighteenDigits(x));
        const std::string ref = ReferenceDigits(x);
        tally.Check(mine == ref, "x=" + Hex(x) + " got " + mine + " want " + ref);
    };
    std::mt19937_64 random(4);
    for (int i = 0; i < kRandomArguments; ++i) {
        const Extended x = RandomExtended(random, -16382, 16383);
        check((random() & 1) ? -x : x);
    }
    // ties at the eighteenth digit: nineteen-digit whole numbers ending in 5
    // (exact in 64 bits), scaled by exact powers of two, and their neighbours
    for (int i = 0; i < 20000; ++i) {
        const uint64_t tie =
            (1000000000000000000ull + random() % 8000000000000000000ull) / 10 * 10 + 5;
        const Extended x =
            ScaleByTwoPower(static_cast<Extended>(tie), static_cast<int>(random() % 9) - 4);
        for (int s = -1; s <= 1; ++s) check(Neighbour(x, s));
    }
    for (int k = kLeastNearestTenPower; k <= kGreatestNearestTenPower; ++k)
        for (int s = -1; s <= 1; ++s) check(Neighbour(NearestTenPower(k), s));
    check(std::numeric_limits<Extended>::max());
    check(std::numeric_limits<Extended>::min());
}

// ---- reading: the scaling by powers of ten ------------------------------------

TEST_F(Reference, ParseNumberScalesToTheNearestValue)
{
    Tally tally("ParseNumber");
    std::mt19937_64 random(5);
    auto check = [&](const std::string& text) {
        const Extended want = NearestToText(text);
        Extended mine;
        bool overflow = false;
        try {
            mine = ParseNumber(text);
        } catch (const FloatError&) {
            overflow = true;
            mine = kInfinity;
        }
        const bool equal = IsInfinite(want) ? overflow : SameBits(mine, want);
        tally.Check(equal, "text " + text + " got " + Hex(mine) + " want " + Hex(want));
    };
    for (int i = 0; i < kRandomArguments; ++i) {
        // up to nineteen significant digits, accumulated exactly
        const int digits = 1 + static_cast<int>(random() % 19);
        std::string mantissa;
        for (int d = 0; d < digits; ++d) mantissa += static_cast<char>('0' + random() % 10);
        if (mantissa[0] == '0') mantissa[0] = '1';
        const int point = static_cast<int>(random() % static_cast<uint64_t>(digits + 1));
        std::string text = mantissa.substr(0, static_cast<size_t>(point)) + "." +
                           mantissa.substr(static_cast<size_t>(point));
        const int exponent = static_cast<int>(random() % 9950) - 4990;
        check(text + "e" + std::to_string(exponent));
    }
    for (int k = -4970; k <= 4935; ++k) check("1e" + std::to_string(k));
}

// ---- the hardest arguments found --------------------------------------------------

// Each result of data/hard_arguments.txt is MPFR's, and the implementation's.
TEST_F(Reference, HardArguments)
{
    const std::vector<HardArgument> entries = ReadHardArguments(PIVEK_HARD_ARGUMENTS_FILE);
    // each entry twice: the file's result and the implementation's
    Tally tally("hard arguments", 2 * static_cast<long long>(entries.size()));
    for (const HardArgument& h : entries) {
        Extended ref;
        if (h.function == "ln") {
            ref = ReferenceLn(h.argument);
        } else if (h.function == "2^f-1") {
            ref = ReferenceTwoPowerMinusOne(h.argument);
        } else {
            ref = ReferenceTan(h.argument);
        }
        const Extended mine = EvaluateRounded(h.function, h.argument);
        const std::string what = h.function + "(" + Hex(h.argument) + ")";
        tally.Check(SameBits(h.result, ref),
                    what + ": the file has " + Hex(h.result) + ", MPFR " + Hex(ref));
        tally.Check(SameBits(mine, ref), what + " got " + Hex(mine) + " want " + Hex(ref));
    }
}

TEST_F(Reference, NearestPowersOfTen)
{
    // every one of them
    Tally tally("nearest powers of ten", kGreatestNearestTenPower - kLeastNearestTenPower + 1);
    for (int k = kLeastNearestTenPower; k <= kGreatestNearestTenPower; ++k) {
        const Extended want = NearestToText("1e" + std::to_string(k));
        tally.Check(SameBits(NearestTenPower(k), want), "10^" + std::to_string(k));
    }
}

TEST_F(Reference, Constants)
{
    Big v(256);
    mpfr_const_log2(v.get(), MPFR_RNDN);
    EXPECT_TRUE(SameBits(RoundOnce(v.get()), detail::kLn2));
    mpfr_const_pi(v.get(), MPFR_RNDN);
    EXPECT_TRUE(SameBits(RoundOnce(v.get()), DegToRadian(180)));
    mpfr_set_ui(v.get(), 1, MPFR_RNDN);
    mpfr_exp(v.get(), v.get(), MPFR_RNDN);
    mpfr_log2(v.get(), v.get(), MPFR_RNDN);
    EXPECT_TRUE(SameBits(RoundOnce(v.get()), detail::kLog2E));
    // ln 10 formed as every logarithm is: here also the value nearest to ln 10
    mpfr_set_ui(v.get(), 10, MPFR_RNDN);
    mpfr_log(v.get(), v.get(), MPFR_RNDN);
    EXPECT_TRUE(SameBits(RoundOnce(v.get()), detail::LnRounded(10)));
}

} // namespace
