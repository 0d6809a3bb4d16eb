// The sections of the cross-platform trip file that aim at the reading of
// texts: both ends of the extended range, huge and near-pole friction angles,
// long digit strings, powers of ten beyond the exactly representable ones, and
// texts that are not plain numbers.

#include <cmath>
#include <cstdint>
#include <string>

#include "everyday.h"
#include "sections.h"

namespace pivek::tripgen {

// Both ends of the extended range: the largest values, beyond them, the
// smallest normal and subnormal values and below, in one to three boxes of a
// plausible trip, so that products, quotients and shares overflow, become
// subnormal or vanish.
void ExtremeTrips(TripWriter& out)
{
    // Many texts sit on either side of a limit. Rounded to nearest, 1.1897314953572317650e4932
    // gives the largest extended value, while the one ending in 651 lies more than half a unit
    // beyond it and overflows. At the lower end 1.8225997659412373012e-4951 is just under half the
    // smallest subnormal and becomes zero; ending in 013 it is just over half and survives. Others
    // turn critical only in a product: the square of 1e2466 is 1e4932 and fits, that of 1e2467
    // does not. 0.0000000001e-4940 equals 1e-4950, its smallness split between digits and
    // exponent.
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
    // `random` makes this section's own choices, `trips` supplies the everyday base trips. Each
    // draw moves its sequence on, so adding, dropping or reordering a draw changes the trips
    // written after it.
    Random random(0xE87E3E5);
    EverydayTrips trips(0xE87E3E5);
    for (int i = 0; i < 8000; ++i) {
        Trip trip = BaseTrip(random, trips);
        const int count = random.Between(1, 3);
        for (int j = 0; j < count; ++j) {
            std::string text = random.Pick(kExtremes);
            // A text without a point, such as 1e4931, comes back unchanged, so fewer than 20 in
            // 100 end up with a comma.
            if (random.Percent(20)) text = WithComma(text);
            // The box is drawn afresh each time and may repeat; the later text then replaces the
            // earlier one, and the trip has fewer extreme boxes than `count`.
            trip[random.Below(10)] = text;
        }
        out.Line(trip);
    }
}

// Friction angles whose tangent is hard: huge angles up to and beyond where
// the tangent gives up (about 5.28e20 degrees), and angles a few units in the
// last place around odd multiples of 90 degrees, where the tangent has poles.
void AngleTrips(TripWriter& out)
{
    // 5.28e20 degrees is about 9.215e18 radians, just under 2^63 (9.223e18), and 5.29e20 is about
    // 9.233e18, just over it. 89.999999999999999999 and 90.000000000000000001 are only 1e-18 away
    // from 90, where extended values are about 6.9e-18 apart, so rounding to nearest turns both
    // into exactly 90.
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
    // Every entry must be odd, or its product with 90 is no pole. The large ones need long double:
    // 1e19 + 1 takes all 64 bits of the significand, and in double the added 1 would be lost.
    // Times 90, 5e18 + 1 gives about 4.5e20 degrees, still within the tangent's limit, and 1e19 +
    // 1 about 9e20, beyond it.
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
    EverydayTrips trips(0xA461E5);
    for (int i = 0; i < 8000; ++i) {
        Trip trip = BaseTrip(random, trips);
        // Out of ten, three angles come from the table, four lie around a pole and three are
        // spread over the magnitudes.
        const uint64_t kind = random.Below(10);
        std::string angle;
        if (kind < 3) {
            angle = random.Pick(kAngles);
        } else if (kind < 7) {
            long double multiple = random.Pick(kOddMultiples);
            if (random.Percent(50)) multiple = -multiple;
            // Exact writes enough digits for a reader to get back the very neighbour that Step
            // chose. Around 90 a step is about 6.9e-18, so four steps up is only 2.8e-17 more,
            // which a shorter text would round back to 90. For large multiples the product itself
            // is already rounded to an extended value before the steps are taken.
            angle = Exact(Step(multiple * 90.0L, random.Between(-4, 4)));
        } else {
            // anywhere from tiny to beyond the tangent's limit
            const long double exponent =
                static_cast<long double>(random.Below(51000)) / 1000.0L - 30.0L;
            // The exponent runs from -30 to 20.999 in thousandths, so magnitudes are spread evenly
            // by powers of ten, from 1e-30 to just under 1e21. An even draw of the angle itself
            // would hardly ever give a small one.
            long double a = std::pow(10.0L, exponent);
            if (random.Percent(30)) a = -a;
            // With 3 digits the text is a short rounded number, with 21 it identifies the extended
            // value exactly.
            angle = Text(a, random.Between(3, 21));
        }
        trip[Box(EditId::wreib)] = random.Percent(20) ? WithComma(angle) : angle;
        out.Line(trip);
    }
}

// Texts with many digits, as pasted numbers: the point anywhere or missing,
// leading zeros, now and then an exponent.
void LongDigitTrips(TripWriter& out)
{
    // The short lengths surround the capacity of a 64-bit integer: any 19 digits fit, since 2^64
    // is about 1.8e19, while 20 digits may not. At the other end, 5000 digits without a point can
    // reach about 1e4999, past the largest extended value of about 1.19e4932.
    static const int kLengths[] = {19, 20, 21, 25, 30, 40, 64, 100, 300, 1000, 5000};
    Random random(0x1046D161);
    EverydayTrips trips(0x1046D161);
    for (int length : kLengths) {
        for (int i = 0; i < 100; ++i) {
            std::string digits;
            // Kind 1 fills the first half with zeros, kind 2 keeps three drawn digits and pads
            // with zeros, kind 3 becomes all nines below, and kinds 0 and 4 stay fully random.
            const uint64_t kind = random.Below(5);
            for (int j = 0; j < length; ++j) {
                const bool zero = (kind == 1 && j < length / 2) || (kind == 2 && j > 2);
                // A forced zero takes no draw, so kinds 1 and 2 use up less of the random sequence
                // than the others.
                digits += zero ? '0' : static_cast<char>('0' + random.Below(10));
            }
            // The digits drawn above are thrown away, but their draws have still moved the
            // sequence on.
            if (kind == 3) digits.assign(static_cast<size_t>(length), '9');
            if (random.Percent(70)) {
                // There is one more place for the point than there are digits: 0 puts it in front
                // of the first digit, `length` after the last.
                const size_t point = random.Below(static_cast<uint64_t>(length) + 1);
                digits.insert(point, random.Percent(25) ? "," : ".");
            }
            // The exponent and the sign come after the point has been placed. Earlier, the point
            // could have landed inside the exponent or in front of the minus sign.
            if (random.Percent(20)) digits += "e-" + std::to_string(random.Between(0, 60));
            if (random.Percent(15)) digits.insert(0, "-");
            Trip trip = BaseTrip(random, trips);
            trip[random.Below(10)] = digits;
            out.Line(trip);
        }
    }
}

// Numbers scaled by powers of ten beyond 10^27, the last power that is exact,
// up to both ends of the range and past them; a few inside for comparison.
void ExponentTrips(TripWriter& out)
{
    Random random(0xE1C0E27);
    EverydayTrips trips(0xE1C0E27);
    for (int i = 0; i < 8000; ++i) {
        // The first digit is never 0, so the exponent gives the true magnitude. Up to 19 decimals
        // follow, 20 significant digits in all, which can be more than a 64-bit integer holds.
        std::string mantissa = std::to_string(random.Between(1, 9));
        const int more = random.Between(0, 19);
        if (more > 0) {
            mantissa += '.';
            for (int j = 0; j < more; ++j) mantissa += static_cast<char>('0' + random.Below(10));
        }
        int exponent;
        const uint64_t kind = random.Below(10);
        // 10^27 is exact because 5^27, about 7.45e18, fits into the 64-bit significand and the
        // factor 2^27 goes into the binary exponent; 5^28, about 3.7e19, does not fit. Each branch
        // takes a fifth of the trips. The span from 4920 to 4960 crosses the largest value on the
        // positive side; on the negative side it passes the smallest normal value, about
        // 3.4e-4932, then the subnormals, and ends in numbers that round to zero.
        if (kind < 2)
            exponent = random.Between(-27, 27);
        else if (kind < 4)
            exponent = random.Between(28, 40) * (random.Percent(50) ? 1 : -1);
        else if (kind < 6)
            exponent = random.Between(28, 4933) * (random.Percent(50) ? 1 : -1);
        else if (kind < 8)
            exponent = random.Between(4920, 4960) * (random.Percent(30) ? 1 : -1);
        else
            exponent = random.Between(-400, 400);
        std::string text = mantissa + (random.Percent(30) ? "E" : "e");
        // Only the plus sign has to be added by hand; std::to_string writes the minus of a
        // negative exponent itself.
        if (exponent >= 0 && random.Percent(30)) text += '+';
        text += std::to_string(exponent);
        if (random.Percent(20)) text = WithComma(text);
        if (random.Percent(15)) text.insert(0, "-");
        Trip trip = BaseTrip(random, trips);
        trip[random.Below(10)] = text;
        // One trip in ten also gets a moderate power of ten, so that two scaled numbers can meet
        // in one calculation. If the same box is drawn again, this text replaces the first.
        if (random.Percent(10))
            trip[random.Below(10)] = "1e" + std::to_string(random.Between(-60, 60));
        out.Line(trip);
    }
}

// Texts that are not plain numbers: commas and points in every place, blanks,
// signs, empty boxes, bytes outside ASCII, a Ctrl-Z, a CR inside or at the end,
// and lines with fewer or more than ten texts.
void OddTextTrips(TripWriter& out)
{
    // No entry holds a TAB or a line feed, so a trip with these texts still has ten texts on one
    // line. Two entries are split into adjacent literals because a hex escape takes in every hex
    // digit after it: joined, the final 5 would become part of the escape. 1e-99999999999999 has
    // an exponent too large for a 32-bit integer, and 1e0000000000000000000005 a long one that is
    // merely 5.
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
    EverydayTrips trips(0x0DD7E575);
    for (int i = 0; i < 10000; ++i) {
        // One trip in twenty each is cut short, gets surplus texts or ends in CR; the remaining
        // seventeen only have odd texts put in.
        const uint64_t kind = random.Below(20);
        if (kind == 0) {
            // fewer texts: the line stops early
            Trip trip = BaseTrip(random, trips);
            std::string line;
            const int keep = random.Between(0, 9);
            for (int j = 0; j < keep; ++j)
                line += (j > 0 ? "\t" : "") + trip[static_cast<size_t>(j)];
            // A Trip always has ten texts, so a shorter line has to go through Raw. Keeping 3
            // texts writes two TABs, and keeping none writes an empty line.
            out.Raw(line);
            continue;
        }
        if (kind == 1) {
            // more texts: not a trip, an error line for the line
            Trip trip = BaseTrip(random, trips);
            const int extra = random.Between(1, 3);
            // Line copies a text as it stands, so every TAB inside this last box starts another
            // text: with `extra` 2 the line ends in the additional texts 0 and 1 and has twelve.
            for (int j = 0; j < extra; ++j) trip[Box(EditId::vwind)] += "\t" + std::to_string(j);
            out.Line(trip);
            continue;
        }
        Trip trip = BaseTrip(random, trips);
        const int count = random.Between(1, 3);
        // The right side of an assignment is evaluated first, so the text is drawn before the box.
        for (int j = 0; j < count; ++j) trip[random.Below(10)] = random.Pick(kOdd);
        // Appended after the odd texts are in place, since one of them put into this box would
        // overwrite the CR.
        if (kind == 2) trip[Box(EditId::vwind)] += '\r'; // a CR LF line end
        out.Line(trip);
    }
}

} // namespace pivek::tripgen
