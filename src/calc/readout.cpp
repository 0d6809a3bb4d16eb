/*
 * Turns a ModelState into the texts and colours of the result lines. RunReadout clears all lines
 * and then writes them in order, so a FloatError while a number is formed leaves the earlier lines
 * complete. Energy above zero is needed for the lines that show shares of the battery, and rated
 * power above zero for a power figure.
 */
#include "readout.h"

#include <initializer_list>
#include <string_view>

#include "model.h"

namespace pivek {

namespace {

constexpr Extended kGreenRange = 50000.0_x; // m
// Ratios of required to rated power; the extended values nearest to the decimals.
constexpr Extended kGreenRatio = 0.9_x;
constexpr Extended kYellowRatio = 1.15_x;

// Puts a text together from its pieces. A braced list forms its elements left
// to right, so each number is formatted (and may fail) in the order written.
void Compose(std::string& text, std::initializer_list<std::string_view> pieces)
{
    text.clear();
    // The views may point into temporary strings that live only until the caller's full expression
    // ends, so their characters are copied here.
    for (std::string_view piece : pieces) text.append(piece);
}

// Writes one label's text; the pieces are formed before anything is stored.
void Write(ReadoutLines& lines, ResultLabel label, std::initializer_list<std::string_view> pieces)
{
    ReadoutLine& line = lines[Index(label)];
    Compose(line.text, pieces);
    line.written = true;
}

void Colour(ReadoutLines& lines, ResultLabel label, NamedColour colour)
{
    lines[Index(label)].colour = colour;
}

} // namespace

NamedColour RangeColour(Extended s)
{
    if (s > kGreenRange) return NamedColour::clGreen;
    if (s >= 0) return NamedColour::clYellow;
    return NamedColour::clRed;
}

NamedColour PowerColour(Extended ratio)
{
    // With 250 W rated, 200 W required is 0.8 and green, 240 W is 0.96 and yellow, 300 W is 1.2
    // and red.
    if (ratio < kGreenRatio) return NamedColour::clGreen;
    if (ratio <= kYellowRatio) return NamedColour::clYellow;
    return NamedColour::clRed;
}

std::string PercentSuffix(Extended share, const NumberFormat& format)
{
    std::string text;
    // The share is a fraction: 0.25 gives " (25 %)".
    Compose(text, {" (", FormatDecimals(0, Mul(share, 100.0_x), format), " %)"});
    return text;
}

void RunReadout(const ModelState& st, const NumberFormat& f, ReadoutLines& lines)
{
    for (ReadoutLine& line : lines) {
        line.written = false;
        line.colour.reset();
    }
    // The battery is what the other shares refer to, so its own share is the constant 1.
    Write(lines, ResultLabel::eakku,
          {"E= ", FormatDecimals(0, Mul(st.E, kMilli), f), " kJ ", PercentSuffix(1, f)});
    Write(lines, ResultLabel::fgewicht, {"F= ", FormatDecimals(0, st.Fg, f), " N"});

    // The shares below divide by E. Otherwise the lines from mue to wind stay unwritten.
    if (st.E > 0) {
        Write(lines, ResultLabel::mue,
              {"mue= ", FormatSig(st.mue, f), ",  Fr= ", FormatDecimals(1, Mul(st.Fg, st.mue), f),
               " N ", PercentSuffix(Div(Mul(st.Fr, st.s), st.E), f),
               "  Pr= ", FormatDecimals(0, Mul(Mul(st.Fg, st.mue), st.v), f), " W"});
        // With 500 Wh, 100 kg and a 300 m climb, Wh is 294300 J of 1800000 J: 294 kJ and 16 %.
        Write(lines, ResultLabel::eh,
              {"Wh= ", FormatDecimals(0, Mul(st.Wh, kMilli), f), " kJ ",
               PercentSuffix(Div(st.Wh, st.E), f)});
        Write(lines, ResultLabel::v, {"v= ", FormatDecimals(1, st.v, f), " m/s"});
        Write(lines, ResultLabel::wa,
              {"Wa= ", FormatDecimals(0, Mul(st.Wa, kMilli), f), " kJ ",
               PercentSuffix(Div(st.Wa, st.E), f)});
        Write(lines, ResultLabel::wind,
              {"Fw= ", FormatDecimals(1, st.Fw, f), " N ",
               PercentSuffix(Div(Mul(st.Fw, st.s), st.E), f),
               "  Pw= ", FormatDecimals(0, Mul(Add(st.v, st.vw), st.Fw), f), " W"});
        // Set before the text is formed, so an error while formatting the range leaves this line
        // coloured but unwritten.
        Colour(lines, ResultLabel::reichweite, RangeColour(st.s));
        Write(lines, ResultLabel::reichweite,
              {"Reichweite: ", FormatSig(Mul(st.s, kMilli), f), " km"});
    } else {
        // st.s is not used here, since without battery energy it can be negative.
        Colour(lines, ResultLabel::reichweite, NamedColour::clRed);
        Write(lines, ResultLabel::reichweite, {"Reichweite: ", FormatSig(0, f), " km"});
    }

    if (st.Pn > 0) {
        const Extended requiredPower = RequiredPower(st);
        const Extended ratio = Div(requiredPower, st.Pn);
        Colour(lines, ResultLabel::leistung, PowerColour(ratio));
        Write(lines, ResultLabel::leistung,
              {"Leistung (Reibung+Luftwiderstand) Prw: ", FormatDecimals(0, requiredPower, f),
               " W (", FormatDecimals(0, Mul(ratio, 100.0_x), f), "%)"});
    } else {
        // An empty text still counts as written, so it replaces an earlier power figure; no colour
        // is recorded.
        Write(lines, ResultLabel::leistung, {});
    }
}

} // namespace pivek
