/*
 * Keeps the fixed names, start-up texts and colours in tables and answers each lookup by using the
 * enum value as the array index. The rows must therefore stand in the order of the enumerators in
 * the header.
 */
#include "controls.h"

namespace {

struct EditInfo {
    std::string_view name;
    std::string_view initialText;
};

// Too many rows fail to compile, but a missing one would only leave empty texts at the end.
constexpr std::array<EditInfo, kEditCount> kEdits{{
    {"Edit_akku", "500"},
    {"Edit_pn", "250"},
    {"Edit_m", "100"},
    {"Edit_wreib", "0.5"},
    {"Edit_h", "300"},
    {"Edit_kmh", "20"},
    {"Edit_nstop", "100"},
    {"Edit_cw", "0.75"},
    {"Edit_awind", "0.5"},
    {"Edit_vwind", "0"},
}};

struct LabelInfo {
    std::string_view name;
    std::string_view initialText;
};

constexpr std::array<LabelInfo, kResultLabelCount> kLabels{{
    {"Label_eakku", "KNm"},
    {"Label_fgewicht", "Label_fgewicht"},
    {"Label_mue", "Label_mue"},
    {"Label_eh", "Label_eh"},
    {"Label_v", "Label_v"},
    {"Label_wa", "Label_wa"},
    {"Label_wind", "Label2"},
    {"Label_reichweite", "Reichweite"},
    {"Label_leistung", "Label_leistung"},
}};

struct ColourInfo {
    std::string_view name;
    Rgb rgb;
};

// Indexed by the enumerator's number: clYellow is 1 and gives {255, 255, 0}. A new colour needs a
// row here and a larger size.
constexpr std::array<ColourInfo, 3> kColours{{
    {"clGreen", {0, 128, 0}},
    {"clYellow", {255, 255, 0}},
    {"clRed", {255, 0, 0}},
}};

} // namespace

std::string_view EditName(EditId id) { return kEdits[Index(id)].name; }
std::string_view LabelName(ResultLabel id) { return kLabels[Index(id)].name; }
std::string_view InitialEditText(EditId id) { return kEdits[Index(id)].initialText; }
std::string_view InitialLabelText(ResultLabel id) { return kLabels[Index(id)].initialText; }
std::string_view ColourName(NamedColour c) { return kColours[static_cast<int>(c)].name; }
Rgb ColourRgb(NamedColour c) { return kColours[static_cast<int>(c)].rgb; }
