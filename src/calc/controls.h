// The controls of the main window that the calculation reads and writes,
// with their names, their texts at start-up and the colours of result lines.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The ten edit boxes, in the order of the window's rows (top to bottom).
enum class EditId : uint8_t { akku, pn, m, wreib, h, kmh, nstop, cw, awind, vwind };
inline constexpr int kEditCount = 10;

// The nine result labels: seven detail lines and the two summary lines.
enum class ResultLabel : uint8_t { eakku, fgewicht, mue, eh, v, wa, wind, reichweite, leistung };
inline constexpr int kResultLabelCount = 9;

// The named background colours of the summary lines.
enum class NamedColour : uint8_t { clGreen, clYellow, clRed };

struct Rgb {
    uint8_t red, green, blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr std::array<EditId, kEditCount> kAllEdits{
    EditId::akku, EditId::pn, EditId::m, EditId::wreib, EditId::h,
    EditId::kmh, EditId::nstop, EditId::cw, EditId::awind, EditId::vwind};

inline constexpr std::array<ResultLabel, kResultLabelCount> kAllResultLabels{
    ResultLabel::eakku, ResultLabel::fgewicht, ResultLabel::mue, ResultLabel::eh,
    ResultLabel::v, ResultLabel::wa, ResultLabel::wind, ResultLabel::reichweite,
    ResultLabel::leistung};

constexpr int Index(EditId id) { return static_cast<int>(id); }
constexpr int Index(ResultLabel id) { return static_cast<int>(id); }

// "Edit_akku" ... "Edit_vwind"
std::string_view EditName(EditId id);
// "Label_eakku" ... "Label_leistung"
std::string_view LabelName(ResultLabel id);
// The text an edit box holds when the window opens ("500", "250", ...).
std::string_view InitialEditText(EditId id);
// The placeholder a result label holds until the first recalculation.
std::string_view InitialLabelText(ResultLabel id);
// "clGreen", "clYellow", "clRed"
std::string_view ColourName(NamedColour c);
Rgb ColourRgb(NamedColour c);
