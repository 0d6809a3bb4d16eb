// The window's inputs as the documents name them: the usage text of
// pivek-calc, the manual pages, the AppStream file and the Windows read-mes
// take their lists of the inputs from this table (pivek-calc directly, the
// documents through tools/formdocs at build time), so that a new input is
// named here once. One row per edit box, in the order of the window's rows.
#pragma once

#include <array>
#include <string_view>

#include "formcontent.h"

namespace pivek {

struct InputNames {
    EditId edit;
    std::string_view german;  // "Akkukapazität"
    std::string_view english; // "battery capacity"
    // In full, for the manual pages: "total mass of vehicle and rider".
    std::string_view full;
    std::string_view unit; // in English words ("degrees"), or empty
    // What the manual pages add in brackets, or empty.
    std::string_view note;
    // The few words of the usage text: "battery".
    std::string_view brief;
};

inline constexpr auto kInputNames = std::to_array<InputNames>({
    {EditId::akku, "Akkukapazität", "battery capacity", "battery capacity", "Wh", "", "battery"},
    {EditId::pn, "Motor-Nennleistung", "rated motor power", "rated motor power", "W", "",
     "rated power"},
    {EditId::m, "Gesamtgewicht", "total mass", "total mass of vehicle and rider", "kg", "", "mass"},
    {EditId::wreib, "Reibungswinkel", "friction angle", "friction angle", "degrees",
     "the slope down which the bicycle rolls on its own", "friction angle"},
    {EditId::h, "Höhenmeter", "total climb", "total climb of all ascents on one charge", "m", "",
     "climb"},
    {EditId::kmh, "Durchschnittsgeschwindigkeit", "mean speed", "mean speed", "km/h", "", "speed"},
    {EditId::nstop, "Anzahl der Stopps", "number of stops", "number of stops", "", "", "stops"},
    {EditId::cw, "cw-Wert", "drag coefficient", "air-drag coefficient", "", "", "cw"},
    {EditId::awind, "Windfläche", "frontal area", "frontal area of bicycle and rider", "m²", "",
     "frontal area"},
    {EditId::vwind, "Wind", "wind", "wind speed", "km/h",
     "positive for a head wind, negative for a tail wind", "wind"},
});

// The number of inputs in words.
inline constexpr std::string_view kEditCountEnglish = "ten";
inline constexpr std::string_view kEditCountGerman = "zehn";

static_assert(kInputNames.size() == kEditCount);
static_assert(kEditCount == 10, "write the new number of inputs in words above");
static_assert(
    [] {
        for (int i = 0; i < kEditCount; ++i) {
            if (Index(kInputNames[i].edit) != i) return false;
        }
        return true;
    }(),
    "kInputNames is in the order of the edit boxes");

} // namespace pivek
