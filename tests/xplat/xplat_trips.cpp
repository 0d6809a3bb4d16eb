// xplat-trips: writes the trip file on which pivek-calc must print the same
// bytes on Linux and on Windows (apart from line ends). Every line is a trip as
// pivek-calc reads it: ten texts separated by TAB, in the order of the window's
// rows. The file is the same on every run: each section draws from its own
// fixed seed.
//
//   xplat-trips                   all sections, more than 100 000 trips
//   xplat-trips --section NAME    one section
//   xplat-trips --list            the names of the sections
//
// The sections aim at the places where two builds could print different
// digits: the colour thresholds, the rounding boundaries of displayed digits,
// both ends of the extended range, huge and near-pole friction angles, long
// digit strings, powers of ten beyond the exactly representable ones, and texts
// that are not plain numbers. The inputs near a threshold or a boundary are
// found by evaluating the model's formulas here in extended arithmetic; being
// a few units in the last place off only moves the band of neighbours that is
// written around each of them.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "tripgen.h"

using namespace pivek;

namespace {

using Trip = std::array<std::string, 10>;
enum Box { akku, pn, m, wreib, h, kmh, nstop, cw, awind, vwind };

// The window's texts at start-up.
const Trip kStartTexts = {"500", "250", "100", "0.5", "300", "20", "100", "0.75", "0.5", "0"};

constexpr long double kPi = 3.141592653589793238462643383279502884L;

class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed | 1) {}
    uint64_t Next()
    {
        // xorshift64*
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1DULL;
    }
    uint64_t Below(uint64_t n) { return Next() % n; }
    int Between(int lo, int hi)
    {
        return lo + static_cast<int>(Below(static_cast<uint64_t>(hi - lo + 1)));
    }
    bool Chance(int percent) { return Below(100) < static_cast<uint64_t>(percent); }
    template <typename T, size_t N> const T& Pick(const T (&items)[N]) { return items[Below(N)]; }
    template <typename T> const T& Pick(const std::vector<T>& items)
    {
        return items[Below(items.size())];
    }

  private:
    uint64_t state_;
};

class Writer {
  public:
    ~Writer() { Flush(); }
    void Line(const Trip& trip)
    {
        for (int i = 0; i < 10; ++i) {
            if (i > 0) out_ += '\t';
            out_ += trip[static_cast<size_t>(i)];
        }
        out_ += '\n';
        if (out_.size() >= (1 << 16)) Flush();
    }
    // A line as it stands, for line shapes that are not ten texts.
    void Raw(std::string_view line)
    {
        out_.append(line);
        out_ += '\n';
        if (out_.size() >= (1 << 16)) Flush();
    }
    void Flush()
    {
        std::fwrite(out_.data(), 1, out_.size(), stdout);
        out_.clear();
    }

  private:
    std::string out_;
};

std::string Text(long double v, int digits)
{
    char buffer[128];
    const int n = std::snprintf(buffer, sizeof buffer, "%.*Lg", digits, v);
    return std::string(buffer, static_cast<size_t>(n));
}

// Enough significant digits to tell every extended value from its neighbours.
std::string Exact(long double v)
{
    return Text(v, 21);
}

std::string WithComma(std::string text)
{
    const size_t point = text.find('.');
    if (point != std::string::npos) text[point] = ',';
    return text;
}

long double Step(long double v, int ulps)
{
    const long double towards = ulps < 0 ? -HUGE_VALL : HUGE_VALL;
    for (int i = 0; i < std::abs(ulps); ++i) v = std::nextafter(v, towards);
    return v;
}

// A plausible trip to put unusual texts into: the start-up texts or a
// generated trip without an unusual box.
Trip BaseTrip(Random& random, TripGenerator& trips)
{
    if (random.Chance(50)) return kStartTexts;
    Trip trip;
    for (;;) {
        std::string line;
        trips.AppendTrip(line);
        size_t start = 0;
        bool plain = true;
        for (size_t i = 0; i < 10; ++i) {
            const size_t tab = line.find('\t', start);
            trip[i] =
                line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            start = tab + 1;
            const std::string& t = trip[i];
            if (t.empty() || t == "abc" || t == "0" || t.back() == '.' || t.back() == ',' ||
                t.find('e') != std::string::npos) {
                plain = false;
            }
        }
        if (plain) return trip;
    }
}

// ---- the model's quantities, in the order and grouping of its steps ------------

struct Ride {
    long double mass, angleDegrees, climb, speed, stops, cw, area, wind;
};

struct Forces {
    long double Fg, Fr, Wh, v, Wa, vw, Fw;
};

Forces ForcesOf(const Ride& r)
{
    Forces f;
    f.Fg = r.mass * 9.81L;
    f.Fr = f.Fg * std::tan(r.angleDegrees * kPi / 180.0L);
    f.Wh = r.climb * f.Fg;
    f.v = r.speed / 3.6L;
    f.Wa = (((f.v * f.v) * r.mass) / 2.0L) * r.stops;
    f.vw = r.wind / 3.6L;
    const long double relative = f.v + f.vw;
    f.Fw = (relative * relative) * ((0.6L * r.cw) * r.area);
    if (relative < 0) f.Fw = -f.Fw;
    return f;
}

long double RequiredPower(const Forces& f)
{
    return ((f.v + f.vw) * f.Fw) + (f.Fr * f.v);
}

struct RideTexts {
    Ride ride;
    Trip trip; // without battery and rated power
};

// A ride whose texts read exactly as the values above: whole numbers, short
// decimals, angles with two decimals.
RideTexts DrawRide(Random& random)
{
    static const char* const kCw[] = {"0.5", "0.625", "0.75", "1", "1.25"};
    static const char* const kArea[] = {"0.25", "0.5", "0.75"};
    RideTexts r;
    const int mass = random.Chance(15) ? 0 : random.Between(50, 150);
    const int hundredths = random.Chance(40) ? 0 : random.Between(5, 150);
    const int climb = random.Between(0, 1500);
    const int speed = random.Between(5, 45);
    const int stops = random.Between(0, 200);
    const char* cw = random.Pick(kCw);
    const char* area = random.Pick(kArea);
    const int wind = random.Between(-20, 30);
    char angle[16];
    std::snprintf(angle, sizeof angle, "%d.%02d", hundredths / 100, hundredths % 100);
    r.ride = {static_cast<long double>(mass),  std::strtold(angle, nullptr),
              static_cast<long double>(climb), static_cast<long double>(speed),
              static_cast<long double>(stops), std::strtold(cw, nullptr),
              std::strtold(area, nullptr),     static_cast<long double>(wind)};
    r.trip = {"",
              "",
              std::to_string(mass),
              angle,
              std::to_string(climb),
              std::to_string(speed),
              std::to_string(stops),
              cw,
              area,
              std::to_string(wind)};
    return r;
}

// ---- sections -------------------------------------------------------------------

// Generated everyday trips with the odd half-typed box (bench/tripgen.h).
void RealisticTrips(Writer& out)
{
    TripGenerator trips(0x7E57A11);
    for (int i = 0; i < 40000; ++i) {
        std::string line;
        trips.AppendTrip(line);
        out.Raw(line);
    }
}

// The range colour: green above 50000 m, yellow from 0 to 50000, red below 0.
// For each ride the battery texts of the 41 extended values around the
// battery that puts the range exactly on 50000 m, and around the one that
// leaves nothing after the climb and the accelerations (range 0).
void RangeColourTrips(Writer& out)
{
    Random random(0xC0100125);
    int written = 0;
    while (written < 150) {
        RideTexts r = DrawRide(random);
        const Forces f = ForcesOf(r.ride);
        const long double resisting = f.Fw + f.Fr;
        const long double atFifty = ((50000.0L * resisting) + f.Wh + f.Wa) / 3600.0L;
        const long double atZero = (f.Wh + f.Wa) / 3600.0L;
        if (!(resisting > 0) || !(atZero > 0)) continue;
        ++written;
        const bool comma = random.Chance(33);
        for (long double battery : {atFifty, atZero}) {
            for (int k = -20; k <= 20; ++k) {
                Trip trip = r.trip;
                trip[akku] = Exact(Step(battery, k));
                trip[pn] = "250";
                if (comma) trip[akku] = WithComma(trip[akku]);
                out.Line(trip);
            }
        }
    }
}

// The power colour: green below 0.9, yellow up to 1.15, red above, of the
// required power over the rated power. For each ride the rated powers of the
// 41 extended values around each threshold.
void PowerColourTrips(Writer& out)
{
    Random random(0xC0100A09);
    int written = 0;
    while (written < 150) {
        RideTexts r = DrawRide(random);
        const long double required = RequiredPower(ForcesOf(r.ride));
        if (!(required > 0)) continue;
        ++written;
        const bool comma = random.Chance(33);
        for (long double threshold : {0.9L, 1.15L}) {
            const long double rated = required / threshold;
            for (int k = -20; k <= 20; ++k) {
                Trip trip = r.trip;
                trip[akku] = "500";
                trip[pn] = Exact(Step(rated, k));
                if (comma) trip[pn] = WithComma(trip[pn]);
                out.Line(trip);
            }
        }
    }
}

// Values that are displayed on a rounding boundary of their digits (x.5 with
// no decimal, x.x5 with one, the fourth significant digit, the step from four
// to five integer digits, the cut-off of tiny values), each reached through one
// of the displayed quantities. Every target is written as the input that
// reaches it, its neighbours one unit away and the input cut to fewer digits.
void DisplayRoundingTrips(Writer& out)
{
    Random random(0xD16175);
    std::vector<long double> targets = {0.5L,
                                        1.5L,
                                        2.5L,
                                        3.5L,
                                        12.5L,
                                        12.45L,
                                        0.05L,
                                        0.15L,
                                        0.25L,
                                        0.35L,
                                        999.95L,
                                        9999.7L,
                                        9999.5L,
                                        99999.5L,
                                        999.5L,
                                        99.95L,
                                        9.995L,
                                        0.9995L,
                                        0.00001L,
                                        9.9999e-6L,
                                        1.00001e-5L,
                                        1.5e-5L,
                                        18446744073709551615.5L,
                                        9.2233720368547758075e18L,
                                        50.0L,
                                        115.0L,
                                        114.5L,
                                        89.5L,
                                        90.0L};
    static const long double kMantissas[] = {0.5L,  0.95L, 0.995L, 0.9995L,   0.99995L, 0.999995L,
                                             0.25L, 0.45L, 0.55L,  0.65L,     0.75L,    0.85L,
                                             0.15L, 0.35L, 0.125L, 0.9999995L};
    for (int e = -6; e <= 19; ++e) {
        for (long double mantissa : kMantissas) targets.push_back(mantissa * std::pow(10.0L, e));
    }

    const long double stopEnergy = (((20.0L / 3.6L) * (20.0L / 3.6L)) * 100.0L) / 2.0L * 0.001L;
    for (long double target : targets) {
        // quantity shown -> the trip and the box that reach it
        for (int quantity = 0; quantity < 10; ++quantity) {
            Trip trip = kStartTexts;
            int box = akku;
            long double input = 0;
            switch (quantity) {
            case 0:
                box = akku, input = target / 3.6L;
                break; // E= ... kJ
            case 1:
                box = m, input = target / 9.81L;
                break; // F= ... N
            case 2:
                box = kmh, input = target * 3.6L;
                break; // v= ... m/s
            case 3:
                box = h, input = target / 0.981L;
                break; // Wh= ... kJ
            case 4:
                box = nstop, input = target / stopEnergy;
                break; // Wa= ... kJ
            case 5:
                box = h, input = target * 18000.0L / 981.0L;
                break; // climb share, %
            case 6:
                box = wreib, input = std::atan(target) * 180.0L / kPi;
                break; // mue=
            default:
                // No mass, no speed and a head wind of 1 m/s: the only force is
                // the air drag 0.6 * cw * area.
                trip = {"500", "250", "0", "0", "0", "0", "0", "1", "1", "3.6"};
                if (quantity == 7)
                    box = akku, input = target / 6.0L; // Reichweite km
                else if (quantity == 8)
                    box = cw, input = target / 0.6L; // Fw, Prw
                else
                    box = pn, input = 60.0L / target; // Prw in %
                break;
            }
            if (quantity <= 2 && random.Chance(25)) input = -input;
            const bool comma = random.Chance(25);
            const std::string texts[] = {Exact(input),          Exact(Step(input, -1)),
                                         Exact(Step(input, 1)), Text(input, 17),
                                         Text(input, 15),       Text(input, 10)};
            for (const std::string& text : texts) {
                trip[static_cast<size_t>(box)] = comma ? WithComma(text) : text;
                out.Line(trip);
            }
        }
    }
}

// Both ends of the extended range: the largest values, beyond them, the
// smallest normal and subnormal values and below, in one to three boxes of a
// plausible trip, so that products, quotients and shares overflow, become
// subnormal or vanish.
void ExtremeTrips(Writer& out)
{
    static const char* const kExtremes[] = {"1e4931",
                                            "-1e4931",
                                            "1.18973149535723176e4932",
                                            "1.1897314953572317650e4932",
                                            "1.1897314953572317651e4932",
                                            "1.19e4932",
                                            "1e4932",
                                            "9.99e4931",
                                            "1e2466",
                                            "1e2467",
                                            "3e2465",
                                            "1e1233",
                                            "1e1234",
                                            "1e1000",
                                            "1e308",
                                            "1e309",
                                            "1e38",
                                            "1e39",
                                            "1e-38",
                                            "1e-39",
                                            "1e-308",
                                            "1e-4000",
                                            "3.3621031431120935063e-4932",
                                            "3.3621031431120935062e-4932",
                                            "1e-4932",
                                            "1e-4940",
                                            "1e-4945",
                                            "1e-4950",
                                            "3.6451995318824746025e-4951",
                                            "3.645199531882474602e-4951",
                                            "1.8225997659412373012e-4951",
                                            "1.8225997659412373013e-4951",
                                            "1e-4951",
                                            "1e-4952",
                                            "1e-5000",
                                            "-1e-4950",
                                            "4e-4951",
                                            "7e-4951",
                                            "0.0000000001e-4940"};
    Random random(0xE87E3E5);
    TripGenerator trips(0xE87E3E5);
    for (int i = 0; i < 8000; ++i) {
        Trip trip = BaseTrip(random, trips);
        const int count = random.Between(1, 3);
        for (int j = 0; j < count; ++j) {
            std::string text = random.Pick(kExtremes);
            if (random.Chance(20)) text = WithComma(text);
            trip[random.Below(10)] = text;
        }
        out.Line(trip);
    }
}

// Friction angles whose tangent is hard: huge angles up to and beyond where
// the tangent gives up (about 5.28e20 degrees), and angles a few units in the
// last place around odd multiples of 90 degrees, where the tangent has poles.
void AngleTrips(Writer& out)
{
    static const char* const kAngles[] = {"0",
                                          "45",
                                          "90",
                                          "-90",
                                          "180",
                                          "270",
                                          "-270",
                                          "360",
                                          "450",
                                          "630",
                                          "1e5",
                                          "-1e5",
                                          "1e10",
                                          "1e15",
                                          "1e18",
                                          "-1e18",
                                          "1e19",
                                          "1e20",
                                          "-1e20",
                                          "2e20",
                                          "5e20",
                                          "5.27e20",
                                          "5.28e20",
                                          "-5.28e20",
                                          "5.29e20",
                                          "5.3e20",
                                          "1e21",
                                          "1e22",
                                          "9223372036854775807",
                                          "9223372036854775808",
                                          "18446744073709551616",
                                          "1e-30",
                                          "1e-4950",
                                          "89.999999999999999999",
                                          "90.000000000000000001",
                                          "0,5",
                                          "90,0"};
    static const long double kOddMultiples[] = {1,
                                                3,
                                                5,
                                                7,
                                                9,
                                                11,
                                                101,
                                                1001,
                                                100001,
                                                1000000001,
                                                123456789,
                                                1e15L + 1,
                                                (1LL << 40) + 1,
                                                (1LL << 52) + 1,
                                                (1LL << 61) - 1,
                                                5e18L + 1,
                                                1e19L + 1};
    Random random(0xA461E5);
    TripGenerator trips(0xA461E5);
    for (int i = 0; i < 8000; ++i) {
        Trip trip = BaseTrip(random, trips);
        const uint64_t kind = random.Below(10);
        std::string angle;
        if (kind < 3) {
            angle = random.Pick(kAngles);
        } else if (kind < 7) {
            long double multiple = random.Pick(kOddMultiples);
            if (random.Chance(50)) multiple = -multiple;
            angle = Exact(Step(multiple * 90.0L, random.Between(-4, 4)));
        } else {
            // anywhere from tiny to beyond the tangent's limit
            const long double exponent =
                static_cast<long double>(random.Below(51000)) / 1000.0L - 30.0L;
            long double a = std::pow(10.0L, exponent);
            if (random.Chance(30)) a = -a;
            angle = Text(a, random.Between(3, 21));
        }
        trip[wreib] = random.Chance(20) ? WithComma(angle) : angle;
        out.Line(trip);
    }
}

// Texts with many digits, as pasted numbers: the point anywhere or missing,
// leading zeros, now and then an exponent.
void LongDigitTrips(Writer& out)
{
    static const int kLengths[] = {19, 20, 21, 25, 30, 40, 64, 100, 300, 1000, 5000};
    Random random(0x1046D161);
    TripGenerator trips(0x1046D161);
    for (int length : kLengths) {
        for (int i = 0; i < 100; ++i) {
            std::string digits;
            const uint64_t kind = random.Below(5);
            for (int j = 0; j < length; ++j) {
                const bool zero = (kind == 1 && j < length / 2) || (kind == 2 && j > 2);
                digits += zero ? '0' : static_cast<char>('0' + random.Below(10));
            }
            if (kind == 3) digits.assign(static_cast<size_t>(length), '9');
            if (random.Chance(70)) {
                const size_t point = random.Below(static_cast<uint64_t>(length) + 1);
                digits.insert(point, random.Chance(25) ? "," : ".");
            }
            if (random.Chance(20)) digits += "e-" + std::to_string(random.Between(0, 60));
            if (random.Chance(15)) digits.insert(0, "-");
            Trip trip = BaseTrip(random, trips);
            trip[random.Below(10)] = digits;
            out.Line(trip);
        }
    }
}

// Numbers scaled by powers of ten beyond 10^27, the last power that is exact,
// up to both ends of the range and past them; a few inside for comparison.
void ExponentTrips(Writer& out)
{
    Random random(0xE1C0E27);
    TripGenerator trips(0xE1C0E27);
    for (int i = 0; i < 8000; ++i) {
        std::string mantissa = std::to_string(random.Between(1, 9));
        const int more = random.Between(0, 19);
        if (more > 0) {
            mantissa += '.';
            for (int j = 0; j < more; ++j) mantissa += static_cast<char>('0' + random.Below(10));
        }
        int exponent;
        const uint64_t kind = random.Below(10);
        if (kind < 2)
            exponent = random.Between(-27, 27);
        else if (kind < 4)
            exponent = random.Between(28, 40) * (random.Chance(50) ? 1 : -1);
        else if (kind < 6)
            exponent = random.Between(28, 4933) * (random.Chance(50) ? 1 : -1);
        else if (kind < 8)
            exponent = random.Between(4920, 4960) * (random.Chance(30) ? 1 : -1);
        else
            exponent = random.Between(-400, 400);
        std::string text = mantissa + (random.Chance(30) ? "E" : "e");
        if (exponent >= 0 && random.Chance(30)) text += '+';
        text += std::to_string(exponent);
        if (random.Chance(20)) text = WithComma(text);
        if (random.Chance(15)) text.insert(0, "-");
        Trip trip = BaseTrip(random, trips);
        trip[random.Below(10)] = text;
        if (random.Chance(10))
            trip[random.Below(10)] = "1e" + std::to_string(random.Between(-60, 60));
        out.Line(trip);
    }
}

// Texts that are not plain numbers: commas and points in every place, blanks,
// signs, empty boxes, bytes outside ASCII, a Ctrl-Z, a CR inside or at the end,
// and lines with fewer or more than ten texts.
void OddTextTrips(Writer& out)
{
    static const char* const kOdd[] = {"",
                                       " ",
                                       "  12",
                                       "12 ",
                                       " 12 ",
                                       "1,5",
                                       "1,5,5",
                                       "1.5,5",
                                       "1,5.5",
                                       ",5",
                                       "5,",
                                       ".",
                                       ",",
                                       ",,",
                                       "..",
                                       "+",
                                       "-",
                                       "+5",
                                       "-5",
                                       "--5",
                                       "+-5",
                                       "-+5",
                                       "5e",
                                       "5e+",
                                       "5e-",
                                       "e5",
                                       "E5",
                                       ".e5",
                                       "1e5.5",
                                       "1e5,5",
                                       "0x1A",
                                       "inf",
                                       "-inf",
                                       "nan",
                                       "Infinity",
                                       "1_000",
                                       "1 000",
                                       "1'000",
                                       "\xd9\xa1",
                                       "\xef\xbc\x95",
                                       "\xc3\xa4",
                                       "\xb0",
                                       "5\xb2",
                                       "\x1a",
                                       "5\x1a"
                                       "5",
                                       "5\r5",
                                       "-0",
                                       "-0.0",
                                       "+0,0",
                                       "0e999999",
                                       "1e0000000000000000000005",
                                       "1e-99999999999999",
                                       "00000000000000000000001",
                                       "1.",
                                       "1.e5",
                                       ".5e1",
                                       ",5e1",
                                       "1,e5",
                                       "0.",
                                       "0,",
                                       "-.5",
                                       "- 5",
                                       "5 e5",
                                       "5e 5",
                                       "\xa0"
                                       "5",
                                       "5\x7f",
                                       "abc",
                                       "Wh",
                                       "500Wh"};
    Random random(0x0DD7E575);
    TripGenerator trips(0x0DD7E575);
    for (int i = 0; i < 10000; ++i) {
        const uint64_t kind = random.Below(20);
        if (kind == 0) {
            // fewer texts: the line stops early
            Trip trip = BaseTrip(random, trips);
            std::string line;
            const int keep = random.Between(0, 9);
            for (int j = 0; j < keep; ++j)
                line += (j > 0 ? "\t" : "") + trip[static_cast<size_t>(j)];
            out.Raw(line);
            continue;
        }
        if (kind == 1) {
            // more texts: not a trip, an error line for the line
            Trip trip = BaseTrip(random, trips);
            const int extra = random.Between(1, 3);
            for (int j = 0; j < extra; ++j) trip[vwind] += "\t" + std::to_string(j);
            out.Line(trip);
            continue;
        }
        Trip trip = BaseTrip(random, trips);
        const int count = random.Between(1, 3);
        for (int j = 0; j < count; ++j) trip[random.Below(10)] = random.Pick(kOdd);
        if (kind == 2) trip[vwind] += '\r'; // a CR LF line end
        out.Line(trip);
    }
}

struct Section {
    const char* name;
    void (*write)(Writer&);
};

constexpr Section kSections[] = {
    {"realistic", RealisticTrips},      {"range-colour", RangeColourTrips},
    {"power-colour", PowerColourTrips}, {"display-rounding", DisplayRoundingTrips},
    {"extremes", ExtremeTrips},         {"angles", AngleTrips},
    {"long-digits", LongDigitTrips},    {"exponents", ExponentTrips},
    {"odd-texts", OddTextTrips},
};

} // namespace

int main(int argc, char** argv)
{
    const std::string_view usage = "usage: xplat-trips [--section NAME | --list]\n";
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Section& s : kSections) std::printf("%s\n", s.name);
        return 0;
    }
    const char* only = nullptr;
    if (argc == 3 && std::strcmp(argv[1], "--section") == 0) {
        only = argv[2];
    } else if (argc != 1) {
        std::fputs(usage.data(), stderr);
        return 2;
    }
    bool found = false;
    {
        Writer out;
        for (const Section& s : kSections) {
            if (only != nullptr && std::strcmp(only, s.name) != 0) continue;
            found = true;
            s.write(out);
        }
    }
    if (!found) {
        std::fprintf(stderr, "xplat-trips: no section named '%s'\n", only);
        return 2;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
