// The main window of pivek: ten edit boxes for the inputs, the result lines
// of the energy balance, and the two coloured summary lines for the required
// motor power and the range. Built on the component layer alone, it is the
// same window on every window system.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "modelstate.h"
#include "pivekform.h"
#include "resultannouncer.h"
#include "toolkit.h"
#include "windowport.h"

namespace pivek {

class TForm_pivek : public TForm, private WindowPort {
    // The controls by what they stand for, built from the window's
    // description before the named members below are set from them.
    struct Controls {
        std::array<TEdit*, kEditCount> boxes{};
        std::array<TLabel*, kEditCount> inputLabels{};
        std::array<TLabel*, kResultLabelCount> results{};
        std::array<TLabel*, kFixedLabelCount> fixed{};
    };
    Controls controls_;

  public:
    // Builds the window with its controls from the description, then runs
    // FormCreate. Nothing is calculated until the window is first activated.
    TForm_pivek();

    // The controls, owned by the window.
    TEdit* const Edit_h = controls_.boxes[Index(EditId::h)];
    TLabel* const Label_h = controls_.inputLabels[Index(EditId::h)];
    TLabel* const Label2 = controls_.fixed[Index(FixedLabel::Label2)];
    TEdit* const Edit_wreib = controls_.boxes[Index(EditId::wreib)];
    TLabel* const Label_wreib = controls_.inputLabels[Index(EditId::wreib)];
    TLabel* const Label10 = controls_.fixed[Index(FixedLabel::Label10)];
    TEdit* const Edit_m = controls_.boxes[Index(EditId::m)];
    TLabel* const Label_m = controls_.inputLabels[Index(EditId::m)];
    TLabel* const Label4 = controls_.fixed[Index(FixedLabel::Label4)];
    TEdit* const Edit_akku = controls_.boxes[Index(EditId::akku)];
    TLabel* const Label_akku = controls_.inputLabels[Index(EditId::akku)];
    TLabel* const Label6 = controls_.fixed[Index(FixedLabel::Label6)];
    TEdit* const Edit_kmh = controls_.boxes[Index(EditId::kmh)];
    TLabel* const Label_kmh = controls_.inputLabels[Index(EditId::kmh)];
    TLabel* const Label8 = controls_.fixed[Index(FixedLabel::Label8)];
    TEdit* const Edit_nstop = controls_.boxes[Index(EditId::nstop)];
    TLabel* const Label_nstop = controls_.inputLabels[Index(EditId::nstop)];
    TLabel* const Label_wa = controls_.results[Index(ResultLabel::wa)];
    TEdit* const Edit_cw = controls_.boxes[Index(EditId::cw)];
    TLabel* const Label_cw = controls_.inputLabels[Index(EditId::cw)];
    TLabel* const Label_wind = controls_.results[Index(ResultLabel::wind)];
    TEdit* const Edit_awind = controls_.boxes[Index(EditId::awind)];
    TLabel* const Label_awind = controls_.inputLabels[Index(EditId::awind)];
    TLabel* const Label16 = controls_.fixed[Index(FixedLabel::Label16)];
    TEdit* const Edit_vwind = controls_.boxes[Index(EditId::vwind)];
    TLabel* const Label_vwind = controls_.inputLabels[Index(EditId::vwind)];
    TLabel* const Label_vwu = controls_.fixed[Index(FixedLabel::Label_vwu)];
    TLabel* const Label_reichweite = controls_.results[Index(ResultLabel::reichweite)];
    TLabel* const Label_eakku = controls_.results[Index(ResultLabel::eakku)];
    TLabel* const Label_fgewicht = controls_.results[Index(ResultLabel::fgewicht)];
    TLabel* const Label_mue = controls_.results[Index(ResultLabel::mue)];
    TLabel* const Label_eh = controls_.results[Index(ResultLabel::eh)];
    TLabel* const Label_v = controls_.results[Index(ResultLabel::v)];
    TLabel* const Label_pn = controls_.inputLabels[Index(EditId::pn)];
    TLabel* const Label14 = controls_.fixed[Index(FixedLabel::Label14)];
    TLabel* const Label_p = controls_.fixed[Index(FixedLabel::Label_p)];
    TEdit* const Edit_pn = controls_.boxes[Index(EditId::pn)];
    TLabel* const Label_leistung = controls_.results[Index(ResultLabel::leistung)];

    // Event handlers. Edit_akkuChange serves Edit_pn too.
    void Edit_akkuChange(TObject* Sender);
    void Edit_mChange(TObject* Sender);
    void Edit_wreibChange(TObject* Sender);
    void Edit_hChange(TObject* Sender);
    void Edit_kmhChange(TObject* Sender);
    void Edit_nstopChange(TObject* Sender);
    void Edit_cwChange(TObject* Sender);
    void Edit_awindChange(TObject* Sender);
    void Edit_vwindChange(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormCreate(TObject* Sender);
    // The window moved to a screen of another density: every control is
    // placed again, by the rule of the start.
    void FormDensityChange(TObject* Sender);

    // The edit box of an input, the label in front of it, a result label and
    // a fixed label.
    TEdit* EditBox(EditId id) const { return controls_.boxes[Index(id)]; }
    TLabel* InputLabel(EditId id) const { return controls_.inputLabels[Index(id)]; }
    TLabel* ResultLabelControl(ResultLabel id) const { return controls_.results[Index(id)]; }
    TLabel* FixedLabelControl(FixedLabel id) const { return controls_.fixed[Index(id)]; }
    // The label that stands for `link` (not an edit box).
    TLabel* LabelAt(ControlLink link) const;

  private:
    static Controls Build(TForm& form);
    // A control of the description at its place and in its font on the
    // form's screen.
    static Rect ScreenBounds(const TForm& form, const ControlRow& row);
    static void Place(TForm& form, const ControlRow& row, TEdit& edit);
    static void Place(TForm& form, const ControlRow& row, TLabel& label);

    // Recalculates everything from the ten edit texts, and has the new
    // results read out once the typing pauses.
    void Calculate();
    // What a screen reader hears of the results on show.
    std::string ResultsSpoken() const;

    // What the calculation reads from and writes to the window.
    std::string EditText(EditId edit) override;
    void SetLabelText(ResultLabel label, std::string_view text) override;
    void SetLabelColour(ResultLabel label, NamedColour colour) override;

    ModelState State;

  public:
    // Reads the results out to screen readers when the typing pauses.
    ResultAnnouncer Announcer{[this] { return ResultsSpoken(); },
                              [this](std::string_view text) { Announce(text); }};
};

// The program's main window, created at start-up.
extern TForm_pivek* Form_pivek;

} // namespace pivek
