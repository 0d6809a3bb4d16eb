// pivek's main window as data, for every window system alike: the ten edit
// boxes, the nine result labels and the fixed labels with their names,
// places, alignments, fonts, texts at start-up, hint switches and places in
// the tab order; the window's bounds, fonts and title; and the captions and
// hints in the order FormCreate sets them. What the controls stand for, what
// they hold at start-up and the named colours of the summary lines are the
// window's content (content/formcontent.h), which the calculation and the
// console program see without this layout.
//
// Every control name stands here and nowhere else, and so do the window's
// title, the captions, the hints and the units. The window's other texts
// stand elsewhere:
//   - the start texts of the edit boxes and result labels, and the words
//     that say the colours: content/formcontent.h;
//   - the pieces of the result lines around the numbers ("E= ", " kJ ",
//     "Reichweite: ", " km", ...): RunReadout in src/calc/readout.cpp;
//   - the error messages of the arithmetic ("Gleitkommaüberlauf", ...):
//     FloatError::what in src/util/detail/floaterror.cpp; the error box adds the
//     full stop (ErrorBoxMessage) and takes its title from the program
//     file's name (TitleFromFileName), both in src/ui/toolkitrules.cpp;
//   - the web page's OK button: kOkButton in src/ui/web/webwindowsystem.h;
//     its note for a browser without JavaScript: src/ui/web/site/index.html;
//   - what the toolkits add themselves (the error box's button, an edit
//     box's menu): Qt's German translation, Windows' own texts.
// The rest of the program reaches a control through what it stands for (its
// EditId, ResultLabel or FixedLabel). Its name is what the window systems call
// it (Qt's object name, the web page's element id), and one backend finds a
// control by it: the web page, which takes each control's cell of its narrow
// layout by the name its peer is given (NarrowCell in src/ui/web/narrowlayout.h).
// The checks at the end of this file make a table that disagrees with itself
// fail to compile.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "formcontent.h"

namespace pivek {

// ---- The fixed labels ----------------------------------------------------------

// The labels whose texts never change: the units beside the edit boxes and
// the unit of the rated power in the result column.
enum class FixedLabel : uint8_t {
    Label6,
    Label14,
    Label_p,
    Label4,
    Label10,
    Label2,
    Label8,
    Label16,
    Label_vwu
};
inline constexpr int kFixedLabelCount = 9;

// Every control: an edit box and its input label per input, the result
// labels and the fixed labels.
inline constexpr int kControlCount = 2 * kEditCount + kResultLabelCount + kFixedLabelCount;

constexpr int Index(FixedLabel id)
{
    return static_cast<int>(id);
}

static_assert(Index(FixedLabel::Label_vwu) + 1 == kFixedLabelCount);

inline constexpr auto kAllFixedLabels = formdetail::AllIds<FixedLabel, kFixedLabelCount>();

// ---- The controls ---------------------------------------------------------------

enum class ControlKind : uint8_t { Label, Edit };
enum class TextAlignment : uint8_t { Left, Right };
enum class FontRole : uint8_t { Window, Summary };

// What a control stands for: the edit box of an input, the label in front of
// it, a result label or a fixed label.
struct ControlLink {
    enum class Role : uint8_t { EditBox, InputLabel, Result, Fixed };
    Role role;
    uint8_t index; // EditId, ResultLabel or FixedLabel
    friend constexpr bool operator==(const ControlLink&, const ControlLink&) = default;
};

constexpr ControlLink BoxOf(EditId id)
{
    return {ControlLink::Role::EditBox, uint8_t(Index(id))};
}
constexpr ControlLink InputLabelOf(EditId id)
{
    return {ControlLink::Role::InputLabel, uint8_t(Index(id))};
}
constexpr ControlLink LabelOf(ResultLabel id)
{
    return {ControlLink::Role::Result, uint8_t(Index(id))};
}
constexpr ControlLink LabelOf(FixedLabel id)
{
    return {ControlLink::Role::Fixed, uint8_t(Index(id))};
}

// A control of the window. Positions and sizes are pixels of the client area
// on a 96 dpi screen whose window font has digits 13 pixels high. A width of 0
// means that the label fits its text; a right-aligned label's `left` is where
// its right edge stays.
struct ControlRow {
    ControlLink link;
    std::string_view name;
    int left;
    int top;
    int width;
    int height;
    TextAlignment alignment;
    FontRole font;
    // At start-up, UTF-8: the edit boxes' and result labels' from the
    // content (formcontent.h); the input labels get theirs from FormCreate.
    std::string_view text;
    bool showHint;
    int tab; // place in the tab order; -1: never focused

    constexpr ControlKind Kind() const
    {
        return link.role == ControlLink::Role::EditBox ? ControlKind::Edit : ControlKind::Label;
    }
};

namespace formdetail {
constexpr auto L = TextAlignment::Left;
constexpr auto R = TextAlignment::Right;
constexpr auto W = FontRole::Window;
constexpr auto S = FontRole::Summary;
using E = EditId;
using Res = ResultLabel;
using Fix = FixedLabel;
} // namespace formdetail

// The controls, row by row from the top, each row from left to right.
// clang-format off
inline constexpr auto kControls = [] {
    using namespace formdetail;
    return std::to_array<ControlRow>({
    // stands for                      name                left top  width height align font text                               hint   tab
    {InputLabelOf(E::akku),            "Label_akku",       176, 24,  0,   13,   R,    W,   "",                                true,  -1},
    {BoxOf(E::akku),                   "Edit_akku",        180, 20,  49,  21,   L,    W,   InitialEditText(E::akku),          false,  0},
    {LabelOf(Fix::Label6),             "Label6",           236, 24,  17,  13,   L,    W,   "Wh",                              false, -1},
    {LabelOf(Res::eakku),              "Label_eakku",      284, 24,  0,   13,   L,    W,   InitialLabelText(Res::eakku),      false, -1},
    {InputLabelOf(E::pn),              "Label_pn",         176, 52,  0,   13,   R,    W,   "",                                true,  -1},
    {BoxOf(E::pn),                     "Edit_pn",          180, 48,  49,  21,   L,    W,   InitialEditText(E::pn),            false,  1},
    {LabelOf(Fix::Label14),            "Label14",          236, 52,  11,  13,   L,    W,   "W",                               false, -1},
    {LabelOf(Fix::Label_p),            "Label_p",          284, 52,  26,  13,   L,    W,   "Nm/s",                            false, -1},
    {InputLabelOf(E::m),               "Label_m",          176, 80,  0,   13,   R,    W,   "",                                true,  -1},
    {BoxOf(E::m),                      "Edit_m",           180, 76,  49,  21,   L,    W,   InitialEditText(E::m),             false,  2},
    {LabelOf(Fix::Label4),             "Label4",           236, 80,  12,  13,   L,    W,   "kg",                              false, -1},
    {LabelOf(Res::fgewicht),           "Label_fgewicht",   284, 80,  0,   13,   L,    W,   InitialLabelText(Res::fgewicht),   false, -1},
    {InputLabelOf(E::wreib),           "Label_wreib",      176, 108, 0,   13,   R,    W,   "",                                true,  -1},
    {BoxOf(E::wreib),                  "Edit_wreib",       180, 104, 49,  21,   L,    W,   InitialEditText(E::wreib),         false,  3},
    {LabelOf(Fix::Label10),            "Label10",          236, 108, 4,   13,   L,    W,   "°",                               false, -1},
    {LabelOf(Res::mue),                "Label_mue",        284, 108, 0,   13,   L,    W,   InitialLabelText(Res::mue),        false, -1},
    {InputLabelOf(E::h),               "Label_h",          176, 136, 0,   13,   R,    W,   "",                                true,  -1},
    {BoxOf(E::h),                      "Edit_h",           180, 132, 49,  21,   L,    W,   InitialEditText(E::h),             false,  4},
    {LabelOf(Fix::Label2),             "Label2",           236, 136, 8,   13,   L,    W,   "m",                               false, -1},
    {LabelOf(Res::eh),                 "Label_eh",         284, 136, 0,   13,   L,    W,   InitialLabelText(Res::eh),         false, -1},
    {InputLabelOf(E::kmh),             "Label_kmh",        176, 164, 0,   13,   R,    W,   "",                                true,  -1},
    {BoxOf(E::kmh),                    "Edit_kmh",         180, 160, 49,  21,   L,    W,   InitialEditText(E::kmh),           false,  5},
    {LabelOf(Fix::Label8),             "Label8",           236, 164, 25,  13,   L,    W,   "km/h",                            false, -1},
    {LabelOf(Res::v),                  "Label_v",          284, 164, 0,   13,   L,    W,   InitialLabelText(Res::v),          false, -1},
    {InputLabelOf(E::nstop),           "Label_nstop",      176, 192, 0,   13,   R,    W,   "",                                true,  -1},
    {BoxOf(E::nstop),                  "Edit_nstop",       180, 188, 49,  21,   L,    W,   InitialEditText(E::nstop),         false,  6},
    {LabelOf(Res::wa),                 "Label_wa",         284, 192, 0,   13,   L,    W,   InitialLabelText(Res::wa),         false, -1},
    {InputLabelOf(E::cw),              "Label_cw",         176, 220, 0,   13,   R,    W,   "",                                true,  -1},
    {BoxOf(E::cw),                     "Edit_cw",          180, 216, 49,  21,   L,    W,   InitialEditText(E::cw),            false,  7},
    {LabelOf(Res::wind),               "Label_wind",       284, 244, 0,   13,   L,    W,   InitialLabelText(Res::wind),       false, -1},
    {InputLabelOf(E::awind),           "Label_awind",      176, 248, 0,   13,   R,    W,   "",                                true,  -1},
    {BoxOf(E::awind),                  "Edit_awind",       180, 244, 49,  21,   L,    W,   InitialEditText(E::awind),         false,  8},
    {LabelOf(Fix::Label16),            "Label16",          236, 248, 11,  13,   L,    W,   "m²",                              false, -1},
    {InputLabelOf(E::vwind),           "Label_vwind",      176, 276, 0,   13,   R,    W,   "",                                true,  -1},
    {BoxOf(E::vwind),                  "Edit_vwind",       180, 272, 49,  21,   L,    W,   InitialEditText(E::vwind),         false,  9},
    {LabelOf(Fix::Label_vwu),          "Label_vwu",        236, 276, 166, 13,   L,    W,   "km/h (+Gegenwind,  -Rückenwind)", false, -1},
    {LabelOf(Res::leistung),           "Label_leistung",   24,  304, 0,   20,   L,    S,   InitialLabelText(Res::leistung),   true,  -1},
    {LabelOf(Res::reichweite),         "Label_reichweite", 80,  332, 0,   20,   L,    S,   InitialLabelText(Res::reichweite), true,  -1},
    });
}();
// clang-format on

// ---- The window -------------------------------------------------------------------

inline constexpr std::string_view kFormName = "Form_pivek";

// Position and outer size on the screen, frame and title bar included. The
// outer size is not scaled with the screen's density.
struct WindowBounds {
    int left, top, width, height;
};
inline constexpr WindowBounds kFormBounds{192, 124, 605, 402};

// Character heights in pixels at 96 dpi: the window font, which every control
// uses, and the bold font of the two summary lines.
struct FontStyle {
    int pixelHeight;
    bool bold;
    friend constexpr bool operator==(const FontStyle&, const FontStyle&) = default;
};
inline constexpr FontStyle kWindowFont{11, false};
inline constexpr FontStyle kSummaryFont{16, true};

// The height of a line of the window font on the screen the layout was made
// for. Where the window font's line is higher or lower on another screen,
// the layout is scaled in that ratio to this height.
inline constexpr int kLayoutLineHeight = 13;

constexpr FontStyle FontOf(FontRole role)
{
    return role == FontRole::Summary ? kSummaryFont : kWindowFont;
}

// ---- Captions and hints, in the order FormCreate sets them ---------------------------

inline constexpr std::string_view kFormTitle = "Pivek  Energie und Leistung  -  TREVOLD Freeware";

// Each input label's text, then its hint.
struct Caption {
    EditId edit;
    std::string_view text;
    std::string_view hint;
};

inline constexpr auto kInputCaptions = std::to_array<Caption>({
    {EditId::akku, "Akku Kapazität  E",
     "Energieinhalt der vollgeladenen Batterie, beim Pedelec meist 400 bis 600 Wh."},
    {EditId::pn, "Motor Nennleistung  P",
     "Beim zulssungsfreien Pedelec ist die Nennleistung des Motors gesetzlich beschränkt auf "
     "maximal 250 W."},
    {EditId::m, "Gesamtgewicht  m", "Gesamtgewicht von Fahrzeug + Fahrer"},
    {EditId::wreib, "Reibungswinkel  rho",
     "Das ist der Steigungswinkel, ab dem das Fahrzeug ohne Kraft bergab rollt. "
     "Reibungskoeffizient mue=tan(rho)."},
    {EditId::h, "Höhenmeter  h",
     "Gesamt-Höhenmeter aller Steigungen, die mit einer Akkuladung zu fahren sind"},
    {EditId::kmh, "Durchschnittsgeschwindigkeit  v",
     "Beim zulassungsfreien Pedelec unterstützt der Motor nur bis 25 km/h."},
    {EditId::nstop, "Anzahl Start/Stops",
     "Daraus wird die benötigte Energie zum beschleunigen auf die "
     "Durchschnittsgeschwindigkeit berechnet."},
    {EditId::cw, "cw-Wert",
     "Luftwiderstandsbeiwert, bei einem Fahrrad ohne Verkleidung relativ hoch (ca. 0.75)"},
    {EditId::awind, "Windfläche  A",
     "Windangriffsfläche, beim Pivek von Fahrrad mit Fahrer (aufrecht sitzend oder gebückt)"},
    {EditId::vwind, "Windgeschwindigkeit  vw",
     "Hier kann man noch Gegenwind (+) oder Rückenwind (-) berücksichtigen."},
});

// After the captions: the hints of labels whose texts FormCreate leaves alone.
struct LabelHint {
    ControlLink label;
    std::string_view hint;
};

inline constexpr auto kFurtherHints = std::to_array<LabelHint>({
    {LabelOf(ResultLabel::leistung),
     "Diese Motorleistung wird benötigt, um das Fahrzeug mit der Geschwindigkeit v auf ebener "
     "Strecke konstant zu bewegen."},
    {LabelOf(ResultLabel::reichweite),
     "Die Reichweite wird berechnet aus  Akkukapazität - Lageenergie (m*g*h) - kinetische "
     "Energie (nstop*m/2*v²), aus Reibungswiderstand und Luftwiderstand ergibt sich dann die "
     "Reichweite."},
    // Stored with the unit label of the wind row, whose hints stay switched off.
    {LabelOf(FixedLabel::Label_vwu), "km/h  (+Gegenwind, -Rückenwind)"},
});

// ---- Looking controls up -------------------------------------------------------------

namespace formdetail {

// The place in kControls of every control by what it stands for, worked out
// at compile time: the window's texts and names are looked up on every
// recalculation of the console program, without a search.
struct RowIndexTable {
    static constexpr int kRoles = 4;
    static constexpr int kPerRole = 10;
    std::array<std::array<int8_t, kPerRole>, kRoles> row{};
};
static_assert(kEditCount <= RowIndexTable::kPerRole &&
              kResultLabelCount <= RowIndexTable::kPerRole &&
              kFixedLabelCount <= RowIndexTable::kPerRole);

constexpr RowIndexTable MakeRowIndexTable()
{
    RowIndexTable t{};
    for (auto& role : t.row) role.fill(-1);
    for (int i = 0; i < int(kControls.size()); ++i) {
        const ControlLink link = kControls[i].link;
        t.row[int(link.role)][link.index] = int8_t(i);
    }
    return t;
}

inline constexpr RowIndexTable kRowIndex = MakeRowIndexTable();

} // namespace formdetail

// The place in kControls of the control that stands for `link` (-1: none).
constexpr int RowIndexOf(ControlLink link)
{
    return formdetail::kRowIndex.row[int(link.role)][link.index];
}

constexpr const ControlRow& RowOf(ControlLink link)
{
    return kControls[RowIndexOf(link)];
}

// "Edit_akku" ... "Edit_vwind"
constexpr std::string_view EditName(EditId id)
{
    return RowOf(BoxOf(id)).name;
}
// "Label_eakku" ... "Label_leistung"
constexpr std::string_view LabelName(ResultLabel id)
{
    return RowOf(LabelOf(id)).name;
}
// The input label's caption and hint.
constexpr const Caption& CaptionOf(EditId id)
{
    return kInputCaptions[Index(id)];
}

// The unit label of an input's row: the fixed label on the line of the
// input label that stands nearest to the right of the edit box ("Wh" beside
// Edit_akku). The rows of the stops and of the drag coefficient have none.
constexpr const ControlRow* UnitRowOf(EditId id)
{
    const ControlRow& box = RowOf(BoxOf(id));
    const int line = RowOf(InputLabelOf(id)).top;
    const ControlRow* unit = nullptr;
    for (const ControlRow& row : kControls) {
        if (row.link.role != ControlLink::Role::Fixed || row.top != line) continue;
        if (row.left < box.left + box.width) continue;
        if (unit == nullptr || row.left < unit->left) unit = &row;
    }
    return unit;
}

// What assistive technology calls an edit box: its input label's caption
// and, where the row has one, the unit label's text after a comma
// ("Akku Kapazität  E, Wh"; "cw-Wert").
std::string AccessibleEditName(EditId id);
// ---- Checks -----------------------------------------------------------------------------

namespace formdetail {

constexpr int CountRows(ControlLink link)
{
    int count = 0;
    for (const ControlRow& row : kControls) count += row.link == link ? 1 : 0;
    return count;
}

// Every input has exactly one edit box and one input label, every result
// label and every fixed label exactly one row, and there is no other row.
constexpr bool EveryControlOnce()
{
    for (EditId id : kAllEdits) {
        if (CountRows(BoxOf(id)) != 1 || CountRows(InputLabelOf(id)) != 1) return false;
    }
    for (ResultLabel id : kAllResultLabels) {
        if (CountRows(LabelOf(id)) != 1) return false;
    }
    for (FixedLabel id : kAllFixedLabels) {
        if (CountRows(LabelOf(id)) != 1) return false;
    }
    return kControls.size() == kControlCount;
}

constexpr bool NamesUnique()
{
    for (size_t i = 0; i < kControls.size(); ++i) {
        for (size_t j = i + 1; j < kControls.size(); ++j) {
            if (kControls[i].name == kControls[j].name) return false;
        }
    }
    return true;
}

// Edit boxes are named Edit_..., labels Label...
constexpr bool NamesFollowKinds()
{
    for (const ControlRow& row : kControls) {
        const std::string_view prefix = row.Kind() == ControlKind::Edit ? "Edit_" : "Label";
        if (!row.name.starts_with(prefix)) return false;
    }
    return true;
}

// The focus visits exactly the edit boxes, in the order of EditId.
constexpr bool TabOrderIsEditOrder()
{
    for (const ControlRow& row : kControls) {
        if (row.Kind() == ControlKind::Edit) {
            if (row.tab != row.link.index) return false;
        } else if (row.tab != -1) {
            return false;
        }
    }
    return true;
}

// Each input label ends 4 pixels left of its edit box, 4 pixels lower than
// the box's top, right-aligned and fitting its text.
constexpr bool InputLabelsBesideTheirBoxes()
{
    for (EditId id : kAllEdits) {
        const ControlRow& box = RowOf(BoxOf(id));
        const ControlRow& label = RowOf(InputLabelOf(id));
        if (label.left != box.left - 4 || label.top != box.top + 4) return false;
        if (label.alignment != TextAlignment::Right || label.width != 0) return false;
        if (!label.text.empty()) return false; // FormCreate sets it
    }
    return true;
}

// Edit boxes have a size of their own; hints are on exactly for the input
// labels and the two summary lines, which alone have the summary font.
constexpr bool SwitchesFollowRoles()
{
    for (const ControlRow& row : kControls) {
        const bool summary = row.link == LabelOf(ResultLabel::leistung) ||
                             row.link == LabelOf(ResultLabel::reichweite);
        const bool input = row.link.role == ControlLink::Role::InputLabel;
        if (row.showHint != (input || summary)) return false;
        if ((row.font == FontRole::Summary) != summary) return false;
        if (row.Kind() == ControlKind::Edit && (row.width <= 0 || row.height <= 0)) return false;
    }
    return true;
}

// The captions come in the order of EditId, which is the order FormCreate
// sets them in.
constexpr bool CaptionsInEditOrder()
{
    for (int i = 0; i < int(kInputCaptions.size()); ++i) {
        if (Index(kInputCaptions[i].edit) != i) return false;
    }
    return true;
}

} // namespace formdetail

static_assert(formdetail::EveryControlOnce(), "every control stands for exactly one thing");
static_assert(formdetail::NamesUnique(), "control names are unique");
static_assert(formdetail::NamesFollowKinds(), "edit boxes are Edit_..., labels Label...");
static_assert(formdetail::TabOrderIsEditOrder(), "the tab order visits the edit boxes in order");
static_assert(formdetail::InputLabelsBesideTheirBoxes(), "input labels end left of their box");
static_assert(formdetail::SwitchesFollowRoles(), "hints and fonts follow the labels' roles");
static_assert(kInputCaptions.size() == kEditCount, "one caption per input");
static_assert(formdetail::CaptionsInEditOrder(), "captions in the order of the inputs");
static_assert(UnitRowOf(EditId::nstop) == nullptr && UnitRowOf(EditId::cw) == nullptr,
              "the rows of the stops and the drag coefficient have no unit label");

} // namespace pivek
