#include <initializer_list>
#include <string>
#include <string_view>

#include "calculate.h"
#include "utilstr.h"

namespace pivek {

namespace {

// The extended value nearest to 0.001 (slightly below it): J to kJ, m to km.
constexpr Extended kMilli = 0.001_x;
constexpr Extended kGreenRange = 50000.0_x; // m
// Ratios of required to rated power; the extended values nearest to the decimals.
constexpr Extended kGreenRatio = 0.9_x;
constexpr Extended kYellowRatio = 1.15_x;

NamedColour RangeColour(Extended s)
{
    if (s > kGreenRange) return NamedColour::clGreen;
    if (s >= 0) return NamedColour::clYellow;
    return NamedColour::clRed;
}

NamedColour PowerColour(Extended ratio)
{
    if (ratio < kGreenRatio) return NamedColour::clGreen;
    if (ratio <= kYellowRatio) return NamedColour::clYellow;
    return NamedColour::clRed;
}

// Puts a label's pieces together in `line`, whose buffer serves every label
// of a run. A braced list forms its elements left to right, so each number is
// formatted (and may fail) in the order written.
std::string_view Compose(std::string& line, std::initializer_list<std::string_view> pieces)
{
    line.clear();
    for (std::string_view piece : pieces) line.append(piece);
    return line;
}

} // namespace

std::string PercentSuffix(Extended share)
{
    std::string text;
    Compose(text, {" (", FormatDecimals(0, Mul(share, 100.0_x)), " %)"});
    return text;
}

void RunReadout(const ModelState& st, WindowPort& window)
{
    std::string line;
    line.reserve(128);
    window.SetLabelText(
        ResultLabel::eakku,
        Compose(line, {"E= ", FormatDecimals(0, Mul(st.E, kMilli)), " kJ ", PercentSuffix(1)}));
    window.SetLabelText(ResultLabel::fgewicht,
                        Compose(line, {"F= ", FormatDecimals(0, st.Fg), " N"}));

    if (st.E > 0) {
        window.SetLabelText(
            ResultLabel::mue,
            Compose(line,
                    {"mue= ", FormatSig(st.mue), ",  Fr= ", FormatDecimals(1, Mul(st.Fg, st.mue)),
                     " N ", PercentSuffix(Div(Mul(st.Fr, st.s), st.E)),
                     "  Pr= ", FormatDecimals(0, Mul(Mul(st.Fg, st.mue), st.v)), " W"}));
        window.SetLabelText(ResultLabel::eh,
                            Compose(line, {"Wh= ", FormatDecimals(0, Mul(st.Wh, kMilli)), " kJ ",
                                           PercentSuffix(Div(st.Wh, st.E))}));
        window.SetLabelText(ResultLabel::v,
                            Compose(line, {"v= ", FormatDecimals(1, st.v), " m/s"}));
        window.SetLabelText(ResultLabel::wa,
                            Compose(line, {"Wa= ", FormatDecimals(0, Mul(st.Wa, kMilli)), " kJ ",
                                           PercentSuffix(Div(st.Wa, st.E))}));
        window.SetLabelText(ResultLabel::wind,
                            Compose(line, {"Fw= ", FormatDecimals(1, st.Fw), " N ",
                                           PercentSuffix(Div(Mul(st.Fw, st.s), st.E)), "  Pw= ",
                                           FormatDecimals(0, Mul(Add(st.v, st.vw), st.Fw)), " W"}));
        window.SetLabelColour(ResultLabel::reichweite, RangeColour(st.s));
        window.SetLabelText(ResultLabel::reichweite,
                            Compose(line, {"Reichweite: ", FormatSig(Mul(st.s, kMilli)), " km"}));
    } else {
        window.SetLabelColour(ResultLabel::reichweite, NamedColour::clRed);
        window.SetLabelText(ResultLabel::reichweite,
                            Compose(line, {"Reichweite: ", FormatSig(0), " km"}));
    }

    if (st.Pn > 0) {
        const Extended requiredPower = Add(Mul(Add(st.v, st.vw), st.Fw), Mul(st.Fr, st.v));
        const Extended ratio = Div(requiredPower, st.Pn);
        window.SetLabelColour(ResultLabel::leistung, PowerColour(ratio));
        window.SetLabelText(ResultLabel::leistung,
                            Compose(line, {"Leistung (Reibung+Luftwiderstand) Prw: ",
                                           FormatDecimals(0, requiredPower), " W (",
                                           FormatDecimals(0, Mul(ratio, 100.0_x)), "%)"}));
    } else {
        window.SetLabelText(ResultLabel::leistung, "");
    }
}

} // namespace pivek
