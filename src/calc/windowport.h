// The three operations on the main window that a recalculation needs. The
// main window TForm_pivek implements them, the same on every window system;
// so does the in-memory window of the console front end and of the tests.
#pragma once

#include <string>
#include <string_view>

#include "formcontent.h"

namespace pivek {

class WindowPort {
  public:
    virtual ~WindowPort() = default;

    // The current text of an edit box, as bytes (UTF-8 where the text is not ASCII).
    virtual std::string EditText(EditId edit) = 0;
    // Replaces a label's text; raises no event.
    virtual void SetLabelText(ResultLabel label, std::string_view text) = 0;
    // Sets a label's background colour; it stays until set again.
    virtual void SetLabelColour(ResultLabel label, NamedColour colour) = 0;
};

} // namespace pivek
