/*
 * Carries the component layer's calls to the page and the page's reports back to the components.
 * On the way down a peer turns its arguments into strings and numbers and hands them to webdom
 * with its element's handle. On the way up the extern "C" functions at the end find the Edit by
 * its handle, or the System through a global pointer, and these call their owners.
 * OpenWindowSystem comes first: the System's constructor sets up webdom, then the System creates
 * forms, and a form creates its labels and edit boxes under its own handle.
 */
#include "webwindowsystem.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <unordered_map>

#include "narrowlayout.h"
#include "webdom.h"

namespace pivek::webwindow {

namespace {

// Set by the System's constructor; null until then, which pivek_web_languages_changed checks.
System* theSystem = nullptr;
// The edit boxes by their elements' handles, for the page's reports.
std::unordered_map<int, Edit*> editsByHandle;

// webdom takes std::string and needs a terminating zero for the page, which a string_view does not
// promise; hence the copy.
std::string Str(std::string_view text)
{
    return std::string(text);
}

// The colour in CSS notation: red 255, green 0, blue 128 give "rgb(255,0,128)".
std::string CssColour(Rgb colour)
{
    return "rgb(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
           std::to_string(colour.blue) + ")";
}

} // namespace

// ---- Element ------------------------------------------------------------------

template <class Peer> void Element<Peer>::SetName(std::string_view name)
{
    // The name does double duty: it becomes the element's id and is the key for its cell in the
    // one-column layout. Renaming a control can therefore move it there.
    webdom::SetId(handle_, Str(name));
    const GridCell cell = NarrowCell(name);
    // Lines count from 1; a cell whose line is 0 or less means that the name has no place in the
    // column, and the element gets none.
    if (cell.line > 0) webdom::SetGridCell(handle_, cell.line, cell.column, cell.span);
    if (cell.line > 0 && cell.line <= kNarrowSummaryLines) webdom::PutInSummaryBar(handle_);
}

template <class Peer> void Element<Peer>::SetBounds(const Rect& b)
{
    webdom::SetBounds(handle_, b.left, b.top, b.width, b.height);
}

template <class Peer> void Element<Peer>::SetFont(const FontStyle& font)
{
    webdom::SetFont(handle_, font.pixelHeight, font.bold);
}

template <class Peer> void Element<Peer>::SetDescription(std::string_view description)
{
    webdom::SetDescription(handle_, Str(description));
}

// The template's members are defined in this source file, so other files can link only to the
// instances made here. A further peer type used elsewhere needs its own line.
template class Element<LabelPeer>;
template class Element<EditPeer>;

// ---- Label --------------------------------------------------------------------

Label::Label(int form) : Element(webdom::NewLabel(form)) {}

void Label::SetText(std::string_view text)
{
    webdom::SetLabelText(handle_, Str(text));
}

void Label::SetColour(Rgb background, Rgb text)
{
    webdom::SetBackground(handle_, CssColour(background));
    webdom::SetTextColour(handle_, CssColour(text));
}

void Label::SetHint(std::string_view hint)
{
    webdom::SetHint(handle_, Str(hint));
}

void Label::SetFont(const FontStyle& font)
{
    // The font goes to the element first, because LineHeight then measures in the element's font.
    // The qualified name calls the base version; without it the function would call itself.
    Element::SetFont(font);
    lineHeight_ = webdom::LineHeight(handle_, font.pixelHeight, font.bold);
}

TextExtent Label::MeasureText(std::string_view text)
{
    // The width is asked of the page each time, the height is the one kept by SetFont; before the
    // first SetFont it is 0.
    return {webdom::TextWidth(handle_, Str(text)), lineHeight_};
}

// ---- Edit ---------------------------------------------------------------------

Edit::Edit(int form, TEdit& owner) : Element(webdom::NewEdit(form)), owner_(owner)
{
    // The map holds a bare pointer, so the entry must live exactly as long as the object; the
    // destructor takes it out, and copying is forbidden in the header.
    editsByHandle[handle_] = this;
}

Edit::~Edit()
{
    // A report that still comes for this handle afterwards finds no entry and is ignored.
    editsByHandle.erase(handle_);
}

void Edit::SetText(std::string_view text)
{
    webdom::SetEditText(handle_, Str(text));
}

std::string Edit::Text()
{
    return webdom::EditText(handle_);
}

void Edit::Focus()
{
    webdom::Focus(handle_);
}

void Edit::SetAccessibleName(std::string_view name)
{
    webdom::SetAccessibleName(handle_, Str(name));
}

// ---- Form ---------------------------------------------------------------------

Form::Form(TForm& owner) : owner_(owner), handle_(webdom::NewForm())
{
    webdom::SetFontFamily(handle_, Str(kFontFamilies));
    // These two are CSS colour names rather than the rgb() form that labels get from CssColour.
    webdom::SetBackground(handle_, Str(kFormBackground));
    webdom::SetTextColour(handle_, Str(kFormText));
}

void Form::SetName(std::string_view name)
{
    webdom::SetId(handle_, Str(name));
}

void Form::SetTitle(std::string_view title)
{
    webdom::SetDocumentTitle(Str(title));
}

void Form::SetOuterBounds(const WindowBounds& bounds)
{
    // A page neither places nor sizes the browser's window; narrower than
    // the window, it shows the controls in one column.
    webdom::SetNarrowBelow(handle_, bounds.width);
    webdom::SetAfterInputsLine(handle_, kNarrowAfterInputsLine);
}

int Form::TextHeight(const FontStyle& font)
{
    return webdom::LineHeight(0, font.pixelHeight, font.bold);
}

void Form::SetWindowFont(const FontStyle& font)
{
    webdom::SetFont(handle_, font.pixelHeight, font.bold);
}

std::unique_ptr<LabelPeer> Form::CreateLabel(TLabel&)
{
    return std::make_unique<Label>(handle_);
}

std::unique_ptr<EditPeer> Form::CreateEdit(TEdit& edit)
{
    return std::make_unique<Edit>(handle_, edit);
}

void Form::SetScrollArea(const AreaSize& area)
{
    webdom::SetArea(handle_, area.width, area.height);
}

void Form::Show()
{
    webdom::Show(handle_);
    // A page is not activated as a window is: it counts as having the
    // focus once it shows, so the first recalculation runs now, even on a
    // page that never gets the focus.
    owner_.ReceivedFocus();
}

void Form::Announce(std::string_view text)
{
    webdom::Announce(Str(text));
}

// ---- Timer --------------------------------------------------------------------

void Timer::Start(int milliseconds)
{
    // Drops a timeout still counting, so that a timer has one at most and a restart begins the
    // full time anew.
    Stop();
    // The browser keeps `this` as a bare pointer until the timeout ends; the destructor calls
    // Stop, so it cannot fire on a destroyed timer. It fires once: another round needs another
    // Start.
    id_ = emscripten_set_timeout(Elapsed, milliseconds, this);
}

void Timer::Stop()
{
    if (id_ == 0) return;
    emscripten_clear_timeout(id_);
    id_ = 0;
}

void Timer::Elapsed(void* timer)
{
    auto* self = static_cast<Timer*>(timer);
    // Cleared before the owner is called, because the owner may call Start again from there.
    // Cleared afterwards, it would wipe out the new timeout's id, and Stop could no longer cancel
    // it.
    self->id_ = 0;
    self->owner_.Elapsed();
}

// ---- System -------------------------------------------------------------------

System::System(TApplication& owner) : owner_(owner)
{
    webdom::Init();
    theSystem = this;
}

std::unique_ptr<FormPeer> System::CreateForm(TForm& form)
{
    return std::make_unique<Form>(form);
}

std::unique_ptr<TimerPeer> System::CreateTimer(TTimer& timer)
{
    return std::make_unique<Timer>(timer);
}

std::string System::ProgramFile()
{
    return webdom::ProgramFile();
}

std::string System::LowerCase(std::string_view text)
{
    return webdom::LowerCase(Str(text));
}

void System::ShowErrorBox(std::string_view title, std::string_view message)
{
    webdom::ShowErrorDialog(Str(title), Str(message), Str(kOkButton));
}

int System::Run()
{
    // The browser runs the events after main has returned; the runtime
    // stays with the page (the program is linked not to exit).
    return 0;
}

} // namespace pivek::webwindow

namespace pivek {

std::unique_ptr<WindowSystem> OpenWindowSystem(TApplication& application, int&, char**)
{
    return std::make_unique<webwindow::System>(application);
}

} // namespace pivek

extern "C" {

// EMSCRIPTEN_KEEPALIVE keeps the function in the program and exports it, though no C++ code calls
// it.
EMSCRIPTEN_KEEPALIVE void pivek_web_edit_changed(int edit)
{
    const auto found = pivek::webwindow::editsByHandle.find(edit);
    if (found != pivek::webwindow::editsByHandle.end()) found->second->Changed();
}

EMSCRIPTEN_KEEPALIVE int pivek_web_edit_tab(int edit, int backwards)
{
    const auto found = pivek::webwindow::editsByHandle.find(edit);
    // An unknown handle gives 0 without calling anything, so the browser's own Tab follows.
    return found != pivek::webwindow::editsByHandle.end() &&
                   found->second->TabPressed(backwards != 0)
               ? 1
               : 0;
}

EMSCRIPTEN_KEEPALIVE void pivek_web_languages_changed()
{
    if (pivek::webwindow::theSystem != nullptr) pivek::webwindow::theSystem->LanguagesChanged();
}

} // extern "C"
