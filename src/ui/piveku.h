// The main window of pivek: ten edit boxes for the inputs, the result lines
// of the energy balance, and the two coloured summary lines for the required
// motor power and the range.
#pragma once

#include <string>
#include <string_view>

#include "pivekform.h"
#include "modelstate.h"
#include "toolkit.h"
#include "windowport.h"

class TForm_pivek : public TForm, private WindowPort {
    Q_OBJECT
public:
    // Builds the window with its controls from the control table, then runs
    // FormCreate. Nothing is calculated until the window is first activated.
    explicit TForm_pivek(QWidget* parent = nullptr);

    // The controls, owned by the window; their places, fonts and initial
    // texts come from the control table in piveku.cpp.
    TEdit* Edit_h = nullptr;
    TLabel* Label_h = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* Edit_wreib = nullptr;
    TLabel* Label_wreib = nullptr;
    TLabel* Label10 = nullptr;
    TEdit* Edit_m = nullptr;
    TLabel* Label_m = nullptr;
    TLabel* Label4 = nullptr;
    TEdit* Edit_akku = nullptr;
    TLabel* Label_akku = nullptr;
    TLabel* Label6 = nullptr;
    TEdit* Edit_kmh = nullptr;
    TLabel* Label_kmh = nullptr;
    TLabel* Label8 = nullptr;
    TEdit* Edit_nstop = nullptr;
    TLabel* Label_nstop = nullptr;
    TLabel* Label_wa = nullptr;
    TEdit* Edit_cw = nullptr;
    TLabel* Label_cw = nullptr;
    TLabel* Label_wind = nullptr;
    TEdit* Edit_awind = nullptr;
    TLabel* Label_awind = nullptr;
    TLabel* Label16 = nullptr;
    TEdit* Edit_vwind = nullptr;
    TLabel* Label_vwind = nullptr;
    TLabel* Label_vwu = nullptr;
    TLabel* Label_reichweite = nullptr;
    TLabel* Label_eakku = nullptr;
    TLabel* Label_fgewicht = nullptr;
    TLabel* Label_mue = nullptr;
    TLabel* Label_eh = nullptr;
    TLabel* Label_v = nullptr;
    TLabel* Label_pn = nullptr;
    TLabel* Label14 = nullptr;
    TLabel* Label_p = nullptr;
    TEdit* Edit_pn = nullptr;
    TLabel* Label_leistung = nullptr;

    // Event handlers. Edit_akkuChange serves Edit_pn too.
    void Edit_akkuChange(QObject* Sender);
    void Edit_mChange(QObject* Sender);
    void Edit_wreibChange(QObject* Sender);
    void Edit_hChange(QObject* Sender);
    void Edit_kmhChange(QObject* Sender);
    void Edit_nstopChange(QObject* Sender);
    void Edit_cwChange(QObject* Sender);
    void Edit_awindChange(QObject* Sender);
    void Edit_vwindChange(QObject* Sender);
    void FormActivate(QObject* Sender);
    void FormCreate(QObject* Sender);

    // The edit box of an input, the label in front of it, and a result label.
    TEdit* EditBox(EditId id) const;
    TLabel* InputLabel(EditId id) const;
    TLabel* ResultLabelControl(ResultLabel id) const;

private:
    // Recalculates everything from the ten edit texts.
    void Calculate();

    // What the calculation reads from and writes to the window.
    std::string EditText(EditId edit) override;
    void SetLabelText(ResultLabel label, std::string_view text) override;
    void SetLabelColour(ResultLabel label, NamedColour colour) override;

    ModelState State;
};

// The program's main window, created at start-up.
extern TForm_pivek* Form_pivek;
