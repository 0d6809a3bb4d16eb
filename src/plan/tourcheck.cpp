#include "tourcheck.h"

#include <initializer_list>

#include "readout.h"
#include "speedmodel.h"

namespace pivek::plan {

namespace {

constexpr Extended kMetresPerKm = 1000.0_x;
constexpr Extended kJoulesPerWh = 3600.0_x;
constexpr Extended kPerCent = 100.0_x;

std::string Joined(std::initializer_list<std::string_view> pieces)
{
    std::string text;
    for (std::string_view piece : pieces) text.append(piece);
    return text;
}

PlanLine FailedLine(const FloatError& e)
{
    return PlanLine{e.what(), std::nullopt, e.kind()};
}

Extended TourMetres(std::string_view tourKm)
{
    return Mul(ParseNumber(tourKm), kMetresPerKm);
}

// "Akku bei Ankunft: 117 Wh (23 %)"; without the share when the battery
// holds no energy to take it of.
PlanLine ArrivalLine(const TripValues& trip, std::string_view tourKm,
                     std::string_view reservePercent, const NumberFormat& f)
{
    ModelState state;
    RunModel(state, trip);
    const Extended left = ArrivalEnergy(state, TourMetres(tourKm));
    const Extended reserve = ReserveEnergy(state, ParseNumber(reservePercent));
    const std::string share = state.E > 0 ? PercentSuffix(Div(left, state.E), f) : std::string();
    return PlanLine{
        Joined({"Akku bei Ankunft: ", FormatDecimals(0, Div(left, kJoulesPerWh), f), " Wh", share}),
        ArrivalColour(left, reserve), std::nullopt};
}

PlanLine FastestLine(const TripValues& trip, std::string_view tourKm,
                     std::string_view reservePercent, const NumberFormat& f)
{
    const Extended reserve = ParseNumber(reservePercent);
    const FastestSpeed fastest = FindFastestSpeed(trip, TourMetres(tourKm), reserve);
    const std::string withReserve = Joined({"Mit ", FormatSig(reserve, f), " % Reserve "});
    std::string text;
    switch (fastest.kind) {
    case FastestSpeed::Kind::kFound:
        text = Joined({withReserve, "höchstens ",
                       FormatDecimals(1, Div(Extended(fastest.tenths), 10.0_x), f),
                       " km/h im Schnitt"});
        break;
    case FastestSpeed::Kind::kNotEvenWalking:
        text = Joined({withReserve, "selbst im Schritttempo (",
                       FormatSig(Div(Extended(kWalkingPaceTenths), 10.0_x), f),
                       " km/h) nicht zu schaffen"});
        break;
    case FastestSpeed::Kind::kUpToTheFastest:
        text = Joined({withReserve, "bei jedem Schnitt bis ",
                       FormatSig(Div(Extended(kFastestTenths), 10.0_x), f), " km/h zu schaffen"});
        break;
    case FastestSpeed::Kind::kNotDecidable:
        text = "Höchsttempo nur bestimmbar, wenn Masse, Stopps, cw, Fläche und Tourlänge "
               "nicht negativ sind";
        break;
    }
    return PlanLine{text, std::nullopt, std::nullopt};
}

} // namespace

Extended ArrivalEnergy(const ModelState& st, Extended tourMetres)
{
    return Sub(Sub(Sub(st.E, st.Wh), st.Wa), Mul(Add(st.Fw, st.Fr), tourMetres));
}

Extended ReserveEnergy(const ModelState& st, Extended reservePercent)
{
    return Div(Mul(st.E, reservePercent), kPerCent);
}

NamedColour ArrivalColour(Extended left, Extended reserve)
{
    if (left < 0) return NamedColour::clRed;
    if (left >= reserve) return NamedColour::clGreen;
    return NamedColour::clYellow;
}

// Why a bisection finds the fastest speed. With the mass, the stop count, cw,
// the area and the tour length not negative, the energy left at the end of
// the tour falls (or stays) as the speed grows, and so does the range:
//   - the accelerations Wa = ((v * v) * m / 2) * nstop grow with v >= 0;
//   - the air drag Fw = (v + vw)^2 * (0.6 * cw * A), negated where v + vw < 0,
//     grows with v for any wind: below the wind's speed it is a push that
//     shrinks towards 0, above it a drag that grows;
//   - the friction force Fr, the battery E and the climb Wh do not depend on v;
//   - (Fw + Fr) times a tour length that is not negative grows with Fw.
// Every step rounds once to nearest, and rounding never reverses the order of
// two values, so the computed energy left falls or stays with the speed too,
// bit for bit. The speeds that leave the reserve are then all those up to one
// speed, and halving the interval between a speed that does and one that
// does not finds it. With a negative one of those five inputs the energy
// left can rise with the speed (a negative mass makes the accelerations give
// energy back), there may be several separate bands of speeds, and no
// fastest speed is sought: the line says which inputs it needs.
FastestSpeed FindFastestSpeed(const TripValues& values, Extended tourMetres,
                              Extended reservePercent)
{
    using Kind = FastestSpeed::Kind;
    for (EditId id : {EditId::m, EditId::nstop, EditId::cw, EditId::awind}) {
        if (ValueOf(values, id) < 0) return {Kind::kNotDecidable, 0};
    }
    if (tourMetres < 0) return {Kind::kNotDecidable, 0};

    const ModelState walking = ModelAtSpeed(values, Div(Extended(kWalkingPaceTenths), 10.0_x));
    const Extended reserve = ReserveEnergy(walking, reservePercent);
    auto leavesTheReserve = [&](int32_t tenths) {
        const ModelState state = ModelAtSpeed(values, Div(Extended(tenths), 10.0_x));
        return ArrivalEnergy(state, tourMetres) >= reserve;
    };
    if (ArrivalEnergy(walking, tourMetres) < reserve) return {Kind::kNotEvenWalking, 0};
    if (leavesTheReserve(kFastestTenths)) return {Kind::kUpToTheFastest, kFastestTenths};
    int32_t fine = kWalkingPaceTenths; // leaves the reserve
    int32_t tooFast = kFastestTenths;  // does not
    while (tooFast - fine > 1) {
        const int32_t middle = fine + (tooFast - fine) / 2;
        (leavesTheReserve(middle) ? fine : tooFast) = middle;
    }
    return {Kind::kFound, fine};
}

TourCheck CheckTour(const TripTexts& trip, std::string_view tourKm, std::string_view reservePercent,
                    const NumberFormat& format)
{
    return CheckTour(ReadTrip(trip), tourKm, reservePercent, format);
}

PlanLine ArrivalCheck(const TripValues& trip, std::string_view tourKm,
                      std::string_view reservePercent, const NumberFormat& format)
{
    try {
        return ArrivalLine(trip, tourKm, reservePercent, format);
    } catch (const FloatError& e) {
        return FailedLine(e);
    }
}

PlanLine FastestCheck(const TripValues& trip, std::string_view tourKm,
                      std::string_view reservePercent, const NumberFormat& format)
{
    try {
        return FastestLine(trip, tourKm, reservePercent, format);
    } catch (const FloatError& e) {
        return FailedLine(e);
    }
}

TourCheck CheckTour(const TripValues& trip, std::string_view tourKm,
                    std::string_view reservePercent, const NumberFormat& format)
{
    return TourCheck{ArrivalCheck(trip, tourKm, reservePercent, format),
                     FastestCheck(trip, tourKm, reservePercent, format)};
}

} // namespace pivek::plan
