// The page's elements as the web backend needs them: each operation is one
// small piece of JavaScript on the browser's DOM (webdom.cpp), reached by a
// handle. Texts are UTF-8. The page holds no text, place or colour of its
// own: everything comes through here from the window's description.
//
// What the browser reports back it reports through the functions at the end,
// which the backend defines.
#pragma once

#include <string>

namespace pivek::webdom {

// Sets up what the operations below share; first of all.
void Init();

// The form: the element that holds the controls at their places (a landmark
// of the page), a polite live region that reads out what Announce gives it,
// and the pop-up of the hints.
int NewForm();
// A label (static text) or an edit box on the form.
int NewLabel(int form);
int NewEdit(int form);

void SetId(int element, const std::string& id);
void SetDocumentTitle(const std::string& title);
// The family stack of every font of the page.
void SetFontFamily(int form, const std::string& families);
// Below this width of the window (in its description's pixels, which grow
// with the user's font size), and on touch screens, the form shows its
// controls in one column (each in the cell SetGridCell gives it).
void SetNarrowBelow(int form, int width);
// The line of that column which follows the inputs, for the page's section
// that follows them.
void SetAfterInputsLine(int form, int line);
// Puts the label into the bar of the summary lines: in one column it stays
// at the top while the page scrolls.
void PutInSummaryBar(int label);
void SetBackground(int element, const std::string& cssColour);
void SetTextColour(int element, const std::string& cssColour);

void SetBounds(int element, int left, int top, int width, int height);
// The size of the form: the page scrolls as far as it reaches, no further.
void SetArea(int form, int width, int height);
void SetGridCell(int element, int line, int column, int span);
void SetFont(int element, int pixelHeight, bool bold);

void SetLabelText(int label, const std::string& text);
// The live region's new text: screen readers read it out politely.
void Announce(const std::string& text);
// The hint that shows when the mouse rests on the label or a finger presses
// it long; empty: none.
void SetHint(int label, const std::string& hint);
// Width of a text in the element's font, whole pixels rounded up.
int TextWidth(int element, const std::string& text);
// Height of a line of text in the element's font (of a font at
// `pixelHeight` when `element` is 0).
int LineHeight(int element, int pixelHeight, bool bold);

void SetEditText(int edit, const std::string& text);
std::string EditText(int edit);
// Gives the box the keyboard focus and selects its whole text.
void Focus(int edit);

// What assistive technology reads as the element's name, and after it.
void SetAccessibleName(int element, const std::string& name);
void SetDescription(int element, const std::string& description);

// Shows the form: until now it was hidden.
void Show(int form);

// A modal dialog with an error icon, the message and one button; Enter and
// Escape close it too, and the focus goes back where it was.
void ShowErrorDialog(const std::string& title, const std::string& message,
                     const std::string& button);

// The address of the program file (the WebAssembly module).
std::string ProgramFile();
std::string LowerCase(const std::string& text);

} // namespace pivek::webdom

// Defined by the backend, called by the page.
extern "C" {
// The user changed the text of an edit box (typing, pasting, cutting,
// undoing, composing with an input method).
void pivek_web_edit_changed(int edit);
// Tab (backwards: Shift+Tab) in an edit box; 1 when the focus has gone to
// another box, 0 when the browser's own Tab is to follow.
int pivek_web_edit_tab(int edit, int backwards);
// The browser's languages changed.
void pivek_web_languages_changed();
}
