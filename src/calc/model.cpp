#include "model.h"

#include "utilmath.h"
#include "utilstr.h"

namespace pivek {

namespace {

// Standard gravity and the km/h per m/s, each the extended value nearest to
// the decimal number.
constexpr Extended kGravity = 9.81_x;
constexpr Extended kKmhPerMs = 3.6_x;
// Half the air density in kg/m^3: the air-drag force is 0.6 * cw * A * v^2.
constexpr Extended kHalfAirDensity = 0.6_x;

} // namespace

TypedValue ReadTyped(std::string_view text)
{
    TypedValue typed;
    try {
        typed.value = ParseNumber(text);
    } catch (const FloatError& e) {
        typed.error = e.kind();
    }
    return typed;
}

TripValues ReadTrip(const TripTexts& texts)
{
    TripValues values;
    for (EditId id : kAllEdits) values[Index(id)] = ReadTyped(texts[Index(id)]);
    return values;
}

void RunModel(ModelState& st, const TripValues& values)
{
    auto valueOf = [&values](EditId id) { return values[Index(id)].Get(); };
    // Each field is stored only once its value has been formed without error.
    st.E = Mul(valueOf(EditId::akku), 3600.0_x);
    st.Pn = valueOf(EditId::pn);
    st.m = valueOf(EditId::m);
    st.Fg = Mul(st.m, kGravity);
    st.mue = TanOf(DegToRadian(valueOf(EditId::wreib)));
    st.Fr = Mul(st.Fg, st.mue);
    st.Wh = Mul(valueOf(EditId::h), st.Fg);
    st.v = Div(valueOf(EditId::kmh), kKmhPerMs);
    st.nstop = valueOf(EditId::nstop);
    st.Wa = Mul(Div(Mul(Mul(st.v, st.v), st.m), 2.0_x), st.nstop);
    st.cw = valueOf(EditId::cw);
    st.vw = Div(valueOf(EditId::vwind), kKmhPerMs); // wind before area
    st.A = valueOf(EditId::awind);

    const Extended relativeAir = Add(st.v, st.vw);
    st.Fw = Mul(Mul(relativeAir, relativeAir), Mul(Mul(kHalfAirDensity, st.cw), st.A));
    // A tail wind faster than the vehicle pushes: the drag force turns negative.
    if (relativeAir < 0) st.Fw = -st.Fw;

    // The energy left after the climb and the accelerations, spent against the
    // constant resisting force; no force at all leaves no range to compute.
    const Extended resisting = Add(st.Fw, st.Fr);
    if (resisting != 0) {
        st.s = Div(Sub(Sub(st.E, st.Wh), st.Wa), resisting);
    } else {
        st.s = 0;
    }
}

Extended RequiredPower(const ModelState& st)
{
    return Add(Mul(Add(st.v, st.vw), st.Fw), Mul(st.Fr, st.v));
}

} // namespace pivek
