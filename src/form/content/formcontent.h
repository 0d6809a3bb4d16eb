// What pivek's main window holds, without where or how it shows it: the ten
// edit boxes and the nine result labels by what they stand for, the texts
// they hold when the window opens, and the named colours of the summary lines
// with their red, green and blue and the words that say them.
//
// This is all a recalculation and the console program know of the window:
// they read edit texts, write label texts and colours, and start where the
// window starts. Where the controls stand, their names, fonts, captions,
// hints and tab order are the layout's (pivekform.h), which the window
// systems alone include. The checks at the end of this file make a table
// that disagrees with itself fail to compile.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pivek {

// ---- What the controls stand for ----------------------------------------------

// The ten edit boxes, in the order of the window's rows (top to bottom).
enum class EditId : uint8_t { akku, pn, m, wreib, h, kmh, nstop, cw, awind, vwind };
inline constexpr int kEditCount = 10;

// The nine result labels: seven detail lines and the two summary lines.
enum class ResultLabel : uint8_t { eakku, fgewicht, mue, eh, v, wa, wind, reichweite, leistung };
inline constexpr int kResultLabelCount = 9;

constexpr int Index(EditId id)
{
    return static_cast<int>(id);
}
constexpr int Index(ResultLabel id)
{
    return static_cast<int>(id);
}

static_assert(Index(EditId::vwind) + 1 == kEditCount);
static_assert(Index(ResultLabel::leistung) + 1 == kResultLabelCount);

namespace formdetail {
template <class Id, int Count> constexpr std::array<Id, Count> AllIds()
{
    std::array<Id, Count> ids{};
    for (int i = 0; i < Count; ++i) ids[i] = static_cast<Id>(i);
    return ids;
}
} // namespace formdetail

inline constexpr auto kAllEdits = formdetail::AllIds<EditId, kEditCount>();
inline constexpr auto kAllResultLabels = formdetail::AllIds<ResultLabel, kResultLabelCount>();

// The change of Edit_pn runs the battery box's handler, Edit_akkuChange; every
// other edit box has a handler of its own.
constexpr EditId ChangeHandlerOf(EditId id)
{
    return id == EditId::pn ? EditId::akku : id;
}

// ---- What they hold at start-up -------------------------------------------------

// The text each edit box holds when the window opens: the trip every
// calculation starts from. UTF-8.
struct EditStart {
    EditId edit;
    std::string_view text;
};

inline constexpr auto kEditStarts = std::to_array<EditStart>({
    {EditId::akku, "500"},
    {EditId::pn, "250"},
    {EditId::m, "100"},
    {EditId::wreib, "0.5"},
    {EditId::h, "300"},
    {EditId::kmh, "20"},
    {EditId::nstop, "100"},
    {EditId::cw, "0.75"},
    {EditId::awind, "0.5"},
    {EditId::vwind, "0"},
});

// The placeholder each result label holds until the first recalculation;
// one that fails early leaves the later ones standing. UTF-8.
struct LabelStart {
    ResultLabel label;
    std::string_view text;
};

inline constexpr auto kLabelStarts = std::to_array<LabelStart>({
    {ResultLabel::eakku, "KNm"},
    {ResultLabel::fgewicht, "Label_fgewicht"},
    {ResultLabel::mue, "Label_mue"},
    {ResultLabel::eh, "Label_eh"},
    {ResultLabel::v, "Label_v"},
    {ResultLabel::wa, "Label_wa"},
    {ResultLabel::wind, "Label2"},
    {ResultLabel::reichweite, "Reichweite"},
    {ResultLabel::leistung, "Label_leistung"},
});

// The text an edit box holds when the window opens ("500", "250", ...).
constexpr std::string_view InitialEditText(EditId id)
{
    return kEditStarts[Index(id)].text;
}
// The placeholder a result label holds until the first recalculation.
constexpr std::string_view InitialLabelText(ResultLabel id)
{
    return kLabelStarts[Index(id)].text;
}

// ---- Colours ------------------------------------------------------------------

// The named background colours of the summary lines.
enum class NamedColour : uint8_t { clGreen, clYellow, clRed };

struct Rgb {
    uint8_t red, green, blue;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// Each colour with its name, its red, green and blue, and the German word
// that assistive technology says for it: the colour carries the verdict.
struct ColourInfo {
    NamedColour colour;
    std::string_view name;
    Rgb rgb;
    std::string_view words;
};

inline constexpr auto kColours = std::to_array<ColourInfo>({
    {NamedColour::clGreen, "clGreen", {0, 128, 0}, "grün"},
    {NamedColour::clYellow, "clYellow", {255, 255, 0}, "gelb"},
    {NamedColour::clRed, "clRed", {255, 0, 0}, "rot"},
});

// "clGreen", "clYellow", "clRed"
constexpr std::string_view ColourName(NamedColour c)
{
    return kColours[int(c)].name;
}
constexpr Rgb ColourRgb(NamedColour c)
{
    return kColours[int(c)].rgb;
}
// "grün", "gelb", "rot"
constexpr std::string_view ColourWords(NamedColour c)
{
    return kColours[int(c)].words;
}

// ---- Checks -----------------------------------------------------------------------------

namespace formdetail {

constexpr bool EditStartsInOrder()
{
    for (int i = 0; i < int(kEditStarts.size()); ++i) {
        if (Index(kEditStarts[i].edit) != i) return false;
    }
    return true;
}

constexpr bool LabelStartsInOrder()
{
    for (int i = 0; i < int(kLabelStarts.size()); ++i) {
        if (Index(kLabelStarts[i].label) != i) return false;
    }
    return true;
}

constexpr bool ColoursInOrder()
{
    for (int i = 0; i < int(kColours.size()); ++i) {
        if (int(kColours[i].colour) != i) return false;
    }
    return true;
}

} // namespace formdetail

static_assert(kEditStarts.size() == kEditCount && formdetail::EditStartsInOrder(),
              "one start text per edit box, in the order of the inputs");
static_assert(kLabelStarts.size() == kResultLabelCount && formdetail::LabelStartsInOrder(),
              "one placeholder per result label, in the order of the labels");
static_assert(kColours.size() == 3 && formdetail::ColoursInOrder());

} // namespace pivek
