#include "piveku.h"

#include <array>
#include <variant>

#include "calculate.h"

TForm_pivek* Form_pivek = nullptr;

namespace {

using F = TForm_pivek;
using EditMember = TEdit* F::*;
using LabelMember = TLabel* F::*;
using Handler = void (F::*)(QObject*);
using Align = TLabel::Alignment;

// Character heights in pixels at 96 dpi: the window font, and the bold font of
// the two summary lines.
constexpr int kWindowFontPixels = 11;
constexpr int kSummaryFontPixels = 16;

enum class Font { Window, Summary };

// One control of the window. Positions and sizes are pixels of the client
// area at 96 dpi. A width of 0 means the label fits its text; a right-aligned
// label's `left` is where its right edge stays.
struct ControlRow {
    std::variant<EditMember, LabelMember> member;
    const char* name;
    int left;
    int top;
    int width;
    int height;
    Align alignment;
    Font font;
    const char* text; // at start-up, UTF-8
    bool showHint;
    int tab;          // place in the tab order; -1: never focused
    Handler onChange;
};

constexpr Align L = Align::Left;
constexpr Align R = Align::Right;
constexpr Font W = Font::Window;
constexpr Font S = Font::Summary;

// The controls, row by row from the top, each row from left to right.
// clang-format off
const std::array<ControlRow, 38> kControls{{
    // member             name                left top  width height align font text                                hint   tab  change
    {&F::Label_akku,       "Label_akku",       176, 24,  0,   13,   R,    W,   "",                                 true,  -1, nullptr},
    {&F::Edit_akku,        "Edit_akku",        180, 20,  49,  21,   L,    W,   "500",                              false,  0, &F::Edit_akkuChange},
    {&F::Label6,           "Label6",           236, 24,  17,  13,   L,    W,   "Wh",                               false, -1, nullptr},
    {&F::Label_eakku,      "Label_eakku",      284, 24,  0,   13,   L,    W,   "KNm",                              false, -1, nullptr},
    {&F::Label_pn,         "Label_pn",         176, 52,  0,   13,   R,    W,   "",                                 true,  -1, nullptr},
    {&F::Edit_pn,          "Edit_pn",          180, 48,  49,  21,   L,    W,   "250",                              false,  1, &F::Edit_akkuChange},
    {&F::Label14,          "Label14",          236, 52,  11,  13,   L,    W,   "W",                                false, -1, nullptr},
    {&F::Label_p,          "Label_p",          284, 52,  26,  13,   L,    W,   "Nm/s",                             false, -1, nullptr},
    {&F::Label_m,          "Label_m",          176, 80,  0,   13,   R,    W,   "",                                 true,  -1, nullptr},
    {&F::Edit_m,           "Edit_m",           180, 76,  49,  21,   L,    W,   "100",                              false,  2, &F::Edit_mChange},
    {&F::Label4,           "Label4",           236, 80,  12,  13,   L,    W,   "kg",                               false, -1, nullptr},
    {&F::Label_fgewicht,   "Label_fgewicht",   284, 80,  0,   13,   L,    W,   "Label_fgewicht",                   false, -1, nullptr},
    {&F::Label_wreib,      "Label_wreib",      176, 108, 0,   13,   R,    W,   "",                                 true,  -1, nullptr},
    {&F::Edit_wreib,       "Edit_wreib",       180, 104, 49,  21,   L,    W,   "0.5",                              false,  3, &F::Edit_wreibChange},
    {&F::Label10,          "Label10",          236, 108, 4,   13,   L,    W,   "°",                                false, -1, nullptr},
    {&F::Label_mue,        "Label_mue",        284, 108, 0,   13,   L,    W,   "Label_mue",                        false, -1, nullptr},
    {&F::Label_h,          "Label_h",          176, 136, 0,   13,   R,    W,   "",                                 true,  -1, nullptr},
    {&F::Edit_h,           "Edit_h",           180, 132, 49,  21,   L,    W,   "300",                              false,  4, &F::Edit_hChange},
    {&F::Label2,           "Label2",           236, 136, 8,   13,   L,    W,   "m",                                false, -1, nullptr},
    {&F::Label_eh,         "Label_eh",         284, 136, 0,   13,   L,    W,   "Label_eh",                         false, -1, nullptr},
    {&F::Label_kmh,        "Label_kmh",        176, 164, 0,   13,   R,    W,   "",                                 true,  -1, nullptr},
    {&F::Edit_kmh,         "Edit_kmh",         180, 160, 49,  21,   L,    W,   "20",                               false,  5, &F::Edit_kmhChange},
    {&F::Label8,           "Label8",           236, 164, 25,  13,   L,    W,   "km/h",                             false, -1, nullptr},
    {&F::Label_v,          "Label_v",          284, 164, 0,   13,   L,    W,   "Label_v",                          false, -1, nullptr},
    {&F::Label_nstop,      "Label_nstop",      176, 192, 0,   13,   R,    W,   "",                                 true,  -1, nullptr},
    {&F::Edit_nstop,       "Edit_nstop",       180, 188, 49,  21,   L,    W,   "100",                              false,  6, &F::Edit_nstopChange},
    {&F::Label_wa,         "Label_wa",         284, 192, 0,   13,   L,    W,   "Label_wa",                         false, -1, nullptr},
    {&F::Label_cw,         "Label_cw",         176, 220, 0,   13,   R,    W,   "",                                 true,  -1, nullptr},
    {&F::Edit_cw,          "Edit_cw",          180, 216, 49,  21,   L,    W,   "0.75",                             false,  7, &F::Edit_cwChange},
    {&F::Label_wind,       "Label_wind",       284, 244, 0,   13,   L,    W,   "Label2",                           false, -1, nullptr},
    {&F::Label_awind,      "Label_awind",      176, 248, 0,   13,   R,    W,   "",                                 true,  -1, nullptr},
    {&F::Edit_awind,       "Edit_awind",       180, 244, 49,  21,   L,    W,   "0.5",                              false,  8, &F::Edit_awindChange},
    {&F::Label16,          "Label16",          236, 248, 11,  13,   L,    W,   "m²",                               false, -1, nullptr},
    {&F::Label_vwind,      "Label_vwind",      176, 276, 0,   13,   R,    W,   "",                                 true,  -1, nullptr},
    {&F::Edit_vwind,       "Edit_vwind",       180, 272, 49,  21,   L,    W,   "0",                                false,  9, &F::Edit_vwindChange},
    {&F::Label_vwu,        "Label_vwu",        236, 276, 166, 13,   L,    W,   "km/h (+Gegenwind,  -Rückenwind)",  false, -1, nullptr},
    {&F::Label_leistung,   "Label_leistung",   24,  304, 0,   20,   L,    S,   "Label_leistung",                   true,  -1, nullptr},
    {&F::Label_reichweite, "Label_reichweite", 80,  332, 0,   20,   L,    S,   "Reichweite",                       true,  -1, nullptr},
}};
// clang-format on

// The edit boxes and the labels in front of them, in the order of EditId.
constexpr std::array<EditMember, kEditCount> kEditMembers{
    &F::Edit_akku, &F::Edit_pn, &F::Edit_m, &F::Edit_wreib, &F::Edit_h,
    &F::Edit_kmh, &F::Edit_nstop, &F::Edit_cw, &F::Edit_awind, &F::Edit_vwind};
constexpr std::array<LabelMember, kEditCount> kInputLabelMembers{
    &F::Label_akku, &F::Label_pn, &F::Label_m, &F::Label_wreib, &F::Label_h,
    &F::Label_kmh, &F::Label_nstop, &F::Label_cw, &F::Label_awind, &F::Label_vwind};

// The result labels, in the order of ResultLabel.
constexpr std::array<LabelMember, kResultLabelCount> kResultMembers{
    &F::Label_eakku, &F::Label_fgewicht, &F::Label_mue, &F::Label_eh, &F::Label_v,
    &F::Label_wa, &F::Label_wind, &F::Label_reichweite, &F::Label_leistung};

struct Caption {
    LabelMember label;
    const char* text;
    const char* hint;
};

// The input labels' texts and hints, in the order FormCreate sets them.
const std::array<Caption, kEditCount> kInputCaptions{{
    {&F::Label_akku, "Akku Kapazität  E",
     "Energieinhalt der vollgeladenen Batterie, beim Pedelec meist 400 bis 600 Wh."},
    {&F::Label_pn, "Motor Nennleistung  P",
     "Beim zulssungsfreien Pedelec ist die Nennleistung des Motors gesetzlich beschränkt auf "
     "maximal 250 W."},
    {&F::Label_m, "Gesamtgewicht  m", "Gesamtgewicht von Fahrzeug + Fahrer"},
    {&F::Label_wreib, "Reibungswinkel  rho",
     "Das ist der Steigungswinkel, ab dem das Fahrzeug ohne Kraft bergab rollt. "
     "Reibungskoeffizient mue=tan(rho)."},
    {&F::Label_h, "Höhenmeter  h",
     "Gesamt-Höhenmeter aller Steigungen, die mit einer Akkuladung zu fahren sind"},
    {&F::Label_kmh, "Durchschnittsgeschwindigkeit  v",
     "Beim zulassungsfreien Pedelec unterstützt der Motor nur bis 25 km/h."},
    {&F::Label_nstop, "Anzahl Start/Stops",
     "Daraus wird die benötigte Energie zum beschleunigen auf die "
     "Durchschnittsgeschwindigkeit berechnet."},
    {&F::Label_cw, "cw-Wert",
     "Luftwiderstandsbeiwert, bei einem Fahrrad ohne Verkleidung relativ hoch (ca. 0.75)"},
    {&F::Label_awind, "Windfläche  A",
     "Windangriffsfläche, beim Pivek von Fahrrad mit Fahrer (aufrecht sitzend oder gebückt)"},
    {&F::Label_vwind, "Windgeschwindigkeit  vw",
     "Hier kann man noch Gegenwind (+) oder Rückenwind (-) berücksichtigen."},
}};

constexpr const char* kTitle = "Pivek  Energie und Leistung  -  TREVOLD Freeware";
constexpr const char* kPowerHint =
    "Diese Motorleistung wird benötigt, um das Fahrzeug mit der Geschwindigkeit v auf ebener "
    "Strecke konstant zu bewegen.";
constexpr const char* kRangeHint =
    "Die Reichweite wird berechnet aus  Akkukapazität - Lageenergie (m*g*h) - kinetische Energie "
    "(nstop*m/2*v²), aus Reibungswiderstand und Luftwiderstand ergibt sich dann die Reichweite.";
// Stored with the unit label of the wind row, whose hints stay switched off.
constexpr const char* kWindUnitHint = "km/h  (+Gegenwind, -Rückenwind)";

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

TForm_pivek::TForm_pivek(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Form_pivek"));
    SetWindowFont(kWindowFontPixels);
    SetOuterBounds(192, 124, 605, 402);

    std::vector<QWidget*> tabOrder(kEditCount, nullptr);
    for (const ControlRow& row : kControls) {
        QWidget* control = nullptr;
        if (const auto* member = std::get_if<EditMember>(&row.member)) {
            auto* edit = new TEdit(Client());
            edit->setGeometry(Scale(row.left), Scale(row.top), Scale(row.width), Scale(row.height));
            edit->setText(Text(row.text)); // reaches no handler: only user edits do
            if (row.onChange != nullptr) {
                edit->OnChange = [this, handler = row.onChange](QObject* sender) {
                    (this->*handler)(sender);
                };
            }
            this->*(*member) = edit;
            control = edit;
        } else {
            auto* label = new TLabel(Client(), row.alignment);
            if (row.font == Font::Summary) label->setFont(ScaledFont(kSummaryFontPixels, true));
            const int left = row.alignment == Align::Right ? Scale(row.left) - Scale(row.width)
                                                           : Scale(row.left);
            label->SetBounds(left, Scale(row.top), Scale(row.width), Scale(row.height));
            label->SetText(Text(row.text));
            label->SetShowHint(row.showHint);
            this->*std::get<LabelMember>(row.member) = label;
            control = label;
        }
        control->setObjectName(QString::fromLatin1(row.name));
        if (row.tab >= 0) tabOrder[row.tab] = control;
    }
    SetTabOrder(tabOrder);

    OnActivate = [this](QObject* sender) { FormActivate(sender); };
    FormCreate(this);
}

void TForm_pivek::FormCreate(QObject*)
{
    setWindowTitle(Text(kTitle));
    for (const Caption& caption : kInputCaptions) {
        (this->*caption.label)->SetText(Text(caption.text));
        (this->*caption.label)->SetHint(Text(caption.hint));
    }
    Label_leistung->SetHint(Text(kPowerHint));
    Label_reichweite->SetHint(Text(kRangeHint));
    Label_vwu->SetHint(Text(kWindUnitHint));
}

void TForm_pivek::FormActivate(QObject*) { Calculate(); }
void TForm_pivek::Edit_akkuChange(QObject*) { Calculate(); }
void TForm_pivek::Edit_mChange(QObject*) { Calculate(); }
void TForm_pivek::Edit_wreibChange(QObject*) { Calculate(); }
void TForm_pivek::Edit_hChange(QObject*) { Calculate(); }
void TForm_pivek::Edit_kmhChange(QObject*) { Calculate(); }
void TForm_pivek::Edit_nstopChange(QObject*) { Calculate(); }
void TForm_pivek::Edit_cwChange(QObject*) { Calculate(); }
void TForm_pivek::Edit_awindChange(QObject*) { Calculate(); }
void TForm_pivek::Edit_vwindChange(QObject*) { Calculate(); }

void TForm_pivek::Calculate() { ::Calculate(State, *this); }

TEdit* TForm_pivek::EditBox(EditId id) const { return this->*kEditMembers[Index(id)]; }

TLabel* TForm_pivek::InputLabel(EditId id) const { return this->*kInputLabelMembers[Index(id)]; }

TLabel* TForm_pivek::ResultLabelControl(ResultLabel id) const
{
    return this->*kResultMembers[Index(id)];
}

std::string TForm_pivek::EditText(EditId edit)
{
    return EditBox(edit)->text().toUtf8().toStdString();
}

void TForm_pivek::SetLabelText(ResultLabel label, std::string_view text)
{
    ResultLabelControl(label)->SetText(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void TForm_pivek::SetLabelColour(ResultLabel label, NamedColour colour)
{
    const Rgb rgb = ColourRgb(colour);
    ResultLabelControl(label)->SetColour(QColor(rgb.red, rgb.green, rgb.blue));
}
