/*
 * Builds the main window's labels and edit boxes from the kControls table, recalculates when an
 * input changes and has the results read out. Build runs while controls_ is initialised, so the
 * named pointers in the header can be set from it; the constructor body then attaches the events
 * and calls FormCreate for title, captions and hints. A user's change goes through its box's
 * handler to Calculate, which hands this window to pivek::Calculate as a WindowPort: texts are
 * read through EditText, results come back through SetLabelText and SetLabelColour. Announcer is
 * told afterwards and calls ResultsSpoken for its words.
 */
#include "piveku.h"

#include <vector>

#include "calculate.h"

namespace pivek {

TForm_pivek* Form_pivek = nullptr;

namespace {

using F = TForm_pivek;
using Handler = void (F::*)(TObject*);

// The change handler that each handler-owning edit box has.
struct ChangeHandler {
    EditId edit;
    Handler handler;
};

// EditId::pn has no row: HandlerOf reaches its handler through ChangeHandlerOf.
constexpr auto kChangeHandlers = std::to_array<ChangeHandler>({
    {EditId::akku, &F::Edit_akkuChange},
    {EditId::m, &F::Edit_mChange},
    {EditId::wreib, &F::Edit_wreibChange},
    {EditId::h, &F::Edit_hChange},
    {EditId::kmh, &F::Edit_kmhChange},
    {EditId::nstop, &F::Edit_nstopChange},
    {EditId::cw, &F::Edit_cwChange},
    {EditId::awind, &F::Edit_awindChange},
    {EditId::vwind, &F::Edit_vwindChange},
});

// Each edit box that owns a handler has exactly one here; the others have none.
constexpr bool HandlersMatchTheBoxes()
{
    for (EditId id : kAllEdits) {
        int found = 0;
        for (const ChangeHandler& h : kChangeHandlers) found += h.edit == id ? 1 : 0;
        // A box that is its own ChangeHandlerOf needs exactly one row, so a second row for akku
        // would make found 2 and stop the build. For pn found is 0, which passes only while
        // ChangeHandlerOf names another box.
        if (found != (ChangeHandlerOf(id) == id ? 1 : 0)) return false;
    }
    return true;
}
static_assert(HandlersMatchTheBoxes());

// Looks up the owner of the box's handler first, then that owner's row. The constructor calls the
// result without a null test, so ChangeHandlerOf must lead to a box that has a row.
Handler HandlerOf(EditId id)
{
    for (const ChangeHandler& h : kChangeHandlers) {
        if (h.edit == ChangeHandlerOf(id)) return h.handler;
    }
    return nullptr;
}

} // namespace

// Static, because it runs before controls_ and the members after it exist; only the TForm base may
// be used here.
TForm_pivek::Controls TForm_pivek::Build(TForm& form)
{
    form.SetName(kFormName);
    // Must precede the loop: Place takes the controls' font from form.WindowFont().
    form.SetWindowFont(kWindowFont);
    form.SetOuterBounds(kFormBounds);

    Controls controls;
    // Indexed by row.tab, so the table's rows may stand in another order than the Tab key follows.
    // A negative tab keeps a box out.
    std::vector<TEdit*> tabOrder(kEditCount, nullptr);
    for (const ControlRow& row : kControls) {
        if (row.Kind() == ControlKind::Edit) {
            TEdit* edit = form.NewEdit();
            edit->SetName(row.name);
            // Screen readers name the box after the label in front of it and
            // its unit, and read the label's hint after it.
            const auto id = static_cast<EditId>(row.link.index);
            edit->SetAccessibleName(AccessibleEditName(id));
            edit->SetDescription(CaptionOf(id).hint);
            Place(form, row, *edit);
            edit->SetText(row.text); // reaches no handler: only user edits do
            if (row.tab >= 0) tabOrder[row.tab] = edit;
            controls.boxes[row.link.index] = edit;
            continue;
        }
        TLabel* label = form.NewLabel(row.alignment);
        label->SetName(row.name);
        Place(form, row, *label);
        label->SetText(row.text);
        label->SetShowHint(row.showHint);
        switch (row.link.role) {
        case ControlLink::Role::InputLabel:
            controls.inputLabels[row.link.index] = label;
            break;
        case ControlLink::Role::Result:
            controls.results[row.link.index] = label;
            break;
        case ControlLink::Role::Fixed:
            controls.fixed[row.link.index] = label;
            break;
        case ControlLink::Role::EditBox:
            break;
        }
    }
    form.SetTabOrder(tabOrder);
    return controls;
}

Rect TForm_pivek::ScreenBounds(const TForm& form, const ControlRow& row)
{
    return {form.Scale(row.left), form.Scale(row.top), form.Scale(row.width),
            form.Scale(row.height)};
}

void TForm_pivek::Place(TForm& form, const ControlRow& row, TEdit& edit)
{
    edit.SetFont(form.WindowFont());
    edit.SetBounds(ScreenBounds(form, row));
}

void TForm_pivek::Place(TForm& form, const ControlRow& row, TLabel& label)
{
    // The summary lines have a font of their own, which must be scaled to the screen here.
    label.SetFont(row.font == FontRole::Summary ? form.ScaledFont(FontOf(row.font))
                                                : form.WindowFont());
    const Rect bounds = ScreenBounds(form, row);
    // A right-aligned label's given left is where its right edge stays.
    const int left =
        row.alignment == TextAlignment::Right ? bounds.left - bounds.width : bounds.left;
    label.SetBounds({left, bounds.top, bounds.width, bounds.height});
}

// Walks the same table as Build and moves the existing controls, so texts and colours stay. It
// relies on Build having filled the pointer for each row.
void TForm_pivek::FormDensityChange(TObject*)
{
    for (const ControlRow& row : kControls) {
        if (row.Kind() == ControlKind::Edit) {
            Place(*this, row, *controls_.boxes[row.link.index]);
        } else {
            Place(*this, row, *LabelAt(row.link));
        }
    }
}

TForm_pivek::TForm_pivek() : controls_(Build(*this))
{
    for (EditId id : kAllEdits) {
        // The handler is looked up once and kept in the lambda. The lambda also holds this, so the
        // window must stay at its address while its boxes can report changes.
        EditBox(id)->OnChange = [this, handler = HandlerOf(id)](TObject* sender) {
            (this->*handler)(sender);
        };
    }
    OnActivate = [this](TObject* sender) { FormActivate(sender); };
    OnDensityChange = [this](TObject* sender) { FormDensityChange(sender); };
    FormCreate(this);
}

// Gives null for an edit box's link. FormCreate and FormDensityChange use the result unchecked, so
// they must pass links of labels only.
TLabel* TForm_pivek::LabelAt(ControlLink link) const
{
    switch (link.role) {
    case ControlLink::Role::InputLabel:
        return controls_.inputLabels[link.index];
    case ControlLink::Role::Result:
        return controls_.results[link.index];
    case ControlLink::Role::Fixed:
        return controls_.fixed[link.index];
    case ControlLink::Role::EditBox:
        break;
    }
    return nullptr;
}

void TForm_pivek::FormCreate(TObject*)
{
    SetTitle(kFormTitle);
    for (const Caption& caption : kInputCaptions) {
        InputLabel(caption.edit)->SetText(caption.text);
        InputLabel(caption.edit)->SetHint(caption.hint);
    }
    for (const LabelHint& hint : kFurtherHints) LabelAt(hint.label)->SetHint(hint.hint);
}

void TForm_pivek::FormActivate(TObject*)
{
    Calculate();
    // The window's own first results: on show, not news to read out.
    Announcer.Shown();
}
// The sender is ignored here and in the handlers below: Calculate works from the current texts,
// whichever box changed.
void TForm_pivek::Edit_akkuChange(TObject*)
{
    Calculate();
}
void TForm_pivek::Edit_mChange(TObject*)
{
    Calculate();
}
void TForm_pivek::Edit_wreibChange(TObject*)
{
    Calculate();
}
void TForm_pivek::Edit_hChange(TObject*)
{
    Calculate();
}
void TForm_pivek::Edit_kmhChange(TObject*)
{
    Calculate();
}
void TForm_pivek::Edit_nstopChange(TObject*)
{
    Calculate();
}
void TForm_pivek::Edit_cwChange(TObject*)
{
    Calculate();
}
void TForm_pivek::Edit_awindChange(TObject*)
{
    Calculate();
}
void TForm_pivek::Edit_vwindChange(TObject*)
{
    Calculate();
}

// The free function needs its namespace in the call, since this member hides its name. If it
// throws, labels already written keep their new contents, Announcer hears of the failure instead
// of a change, and the exception goes on to the caller.
void TForm_pivek::Calculate()
{
    try {
        pivek::Calculate(State, *this);
    } catch (...) {
        Announcer.Failed();
        throw;
    }
    Announcer.Changed();
}

// Reads the labels at the moment of the call, so after several quick changes the latest results
// are spoken, range before power.
std::string TForm_pivek::ResultsSpoken() const
{
    return ResultAnnouncement({Label_reichweite->Text(), Label_reichweite->ColourWords()},
                              {Label_leistung->Text(), Label_leistung->ColourWords()});
}

std::string TForm_pivek::EditText(EditId edit)
{
    return EditBox(edit)->Text();
}

void TForm_pivek::SetLabelText(ResultLabel label, std::string_view text)
{
    ResultLabelControl(label)->SetText(text);
}

void TForm_pivek::SetLabelColour(ResultLabel label, NamedColour colour)
{
    // The words go along with the colour because ResultsSpoken reads them back through
    // ColourWords().
    ResultLabelControl(label)->SetColour(ColourRgb(colour), ColourWords(colour));
}

} // namespace pivek
