// The C++ side of the page's elements: each operation hands its texts as
// UTF-8 to its counterpart in the page's JavaScript libraries (webdom.js
// and the webdom*.js beside it, one job each) and takes back the texts that
// the page allocated there with malloc.

#include "webdom.h"

#include <cstdlib>

extern "C" {
// The page's side, in webdom*.js.
void pivek_dom_init();
// The int that this and the next two functions return is the handle by which later calls name the
// element; the C++ functions below pass it on as it is, without checking it.
int pivek_dom_new_form();
int pivek_dom_new_label(int form);
int pivek_dom_new_edit(int form);
void pivek_dom_set_narrow_below(int form, int width);
void pivek_dom_set_after_inputs_line(int form, int line);
void pivek_dom_put_in_summary_bar(int label);
void pivek_dom_set_id(int element, const char* id);
void pivek_dom_set_document_title(const char* title);
void pivek_dom_set_font_family(int form, const char* families);
void pivek_dom_set_background(int element, const char* colour);
void pivek_dom_set_text_colour(int element, const char* colour);
void pivek_dom_set_bounds(int element, int left, int top, int width, int height);
void pivek_dom_set_area(int form, int width, int height);
void pivek_dom_set_grid_cell(int element, int line, int column, int span);
// `bold` crosses to the page as 1 or 0; the C++ functions below convert their bool.
void pivek_dom_set_font(int element, int pixelHeight, int bold);
void pivek_dom_set_label_text(int label, const char* text);
void pivek_dom_announce(const char* text);
void pivek_dom_set_hint(int label, const char* hint);
int pivek_dom_text_width(int element, const char* text);
int pivek_dom_line_height(int element, int pixelHeight, int bold);
void pivek_dom_set_edit_text(int edit, const char* text);
// The returned block belongs to the caller, who has to free it. The same holds for the other two
// functions that return char*; below, each such pointer goes straight into Take, so none is left
// over.
char* pivek_dom_edit_text(int edit);
void pivek_dom_focus(int edit);
void pivek_dom_set_accessible_name(int element, const char* name);
void pivek_dom_set_description(int element, const char* description);
void pivek_dom_show(int form);
void pivek_dom_show_error_dialog(const char* title, const char* message, const char* button);
char* pivek_dom_program_file();
char* pivek_dom_lower_case(const char* text);
}

namespace {

// A text that the page handed over with malloc.
std::string Take(char* text)
{
    // The check is needed because building a std::string from a null pointer is undefined. A null
    // from the page therefore reads as an empty text, and callers cannot tell the two apart.
    std::string result(text != nullptr ? text : "");
    // The text has been copied by now, so the page's block can go; free does nothing with a null
    // pointer.
    std::free(text);
    return result;
}

} // namespace

namespace pivek::webdom {

// The constructor of System in webwindowsystem.cpp calls this, so it has run before that object
// can create a form.
void Init()
{
    pivek_dom_init();
}
int NewForm()
{
    return pivek_dom_new_form();
}
int NewLabel(int form)
{
    return pivek_dom_new_label(form);
}
int NewEdit(int form)
{
    return pivek_dom_new_edit(form);
}
void SetId(int element, const std::string& id)
{
    // The page gets a pointer into the caller's string, good only for the length of the call, so
    // it has to read the text before it returns. No length goes with it: the text ends at its
    // first zero character. Both rules hold for every text passed in the functions below.
    pivek_dom_set_id(element, id.c_str());
}
void SetDocumentTitle(const std::string& title)
{
    pivek_dom_set_document_title(title.c_str());
}
void SetFontFamily(int form, const std::string& families)
{
    pivek_dom_set_font_family(form, families.c_str());
}
void SetNarrowBelow(int form, int width)
{
    pivek_dom_set_narrow_below(form, width);
}
void SetAfterInputsLine(int form, int line)
{
    pivek_dom_set_after_inputs_line(form, line);
}
void PutInSummaryBar(int label)
{
    pivek_dom_put_in_summary_bar(label);
}
void SetBackground(int element, const std::string& cssColour)
{
    pivek_dom_set_background(element, cssColour.c_str());
}
void SetTextColour(int element, const std::string& cssColour)
{
    pivek_dom_set_text_colour(element, cssColour.c_str());
}
void SetBounds(int element, int left, int top, int width, int height)
{
    pivek_dom_set_bounds(element, left, top, width, height);
}
void SetArea(int form, int width, int height)
{
    pivek_dom_set_area(form, width, height);
}
void SetGridCell(int element, int line, int column, int span)
{
    pivek_dom_set_grid_cell(element, line, column, span);
}
void SetFont(int element, int pixelHeight, bool bold)
{
    pivek_dom_set_font(element, pixelHeight, bold ? 1 : 0);
}
void SetLabelText(int label, const std::string& text)
{
    pivek_dom_set_label_text(label, text.c_str());
}
void Announce(const std::string& text)
{
    pivek_dom_announce(text.c_str());
}
void SetHint(int label, const std::string& hint)
{
    pivek_dom_set_hint(label, hint.c_str());
}
int TextWidth(int element, const std::string& text)
{
    return pivek_dom_text_width(element, text.c_str());
}
int LineHeight(int element, int pixelHeight, bool bold)
{
    // `element` may be 0, as Form::TextHeight passes it; it goes on unchanged, and the page tells
    // the two cases apart.
    return pivek_dom_line_height(element, pixelHeight, bold ? 1 : 0);
}
void SetEditText(int edit, const std::string& text)
{
    pivek_dom_set_edit_text(edit, text.c_str());
}
std::string EditText(int edit)
{
    return Take(pivek_dom_edit_text(edit));
}
void Focus(int edit)
{
    pivek_dom_focus(edit);
}
void SetAccessibleName(int element, const std::string& name)
{
    pivek_dom_set_accessible_name(element, name.c_str());
}
void SetDescription(int element, const std::string& description)
{
    pivek_dom_set_description(element, description.c_str());
}
void Show(int form)
{
    pivek_dom_show(form);
}
void ShowErrorDialog(const std::string& title, const std::string& message,
                     const std::string& button)
{
    // Nothing comes back from the page, so the caller does not learn here when or how the dialog
    // was closed.
    pivek_dom_show_error_dialog(title.c_str(), message.c_str(), button.c_str());
}
std::string ProgramFile()
{
    return Take(pivek_dom_program_file());
}
std::string LowerCase(const std::string& text)
{
    // Two lifetimes meet here: `text` is only lent for the call, while the result is a block of
    // its own that Take copies and frees.
    return Take(pivek_dom_lower_case(text.c_str()));
}

} // namespace pivek::webdom
