#include "calculate.h"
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

Extended ValueOf(WindowPort& window, EditId edit)
{
    return ParseNumber(window.EditText(edit));
}

} // namespace

void RunModel(ModelState& st, WindowPort& window)
{
    // Each field is stored only once its value has been formed without error.
    st.E = Mul(ValueOf(window, EditId::akku), 3600.0_x);
    st.Pn = ValueOf(window, EditId::pn);
    st.m = ValueOf(window, EditId::m);
    st.Fg = Mul(st.m, kGravity);
    st.mue = TanOf(DegToRadian(ValueOf(window, EditId::wreib)));
    st.Fr = Mul(st.Fg, st.mue);
    st.Wh = Mul(ValueOf(window, EditId::h), st.Fg);
    st.v = Div(ValueOf(window, EditId::kmh), kKmhPerMs);
    st.nstop = ValueOf(window, EditId::nstop);
    st.Wa = Mul(Div(Mul(Mul(st.v, st.v), st.m), 2.0_x), st.nstop);
    st.cw = ValueOf(window, EditId::cw);
    st.vw = Div(ValueOf(window, EditId::vwind), kKmhPerMs); // wind before area
    st.A = ValueOf(window, EditId::awind);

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

void Calculate(ModelState& state, WindowPort& window)
{
    RunModel(state, window);
    RunReadout(state, window);
}

} // namespace pivek
