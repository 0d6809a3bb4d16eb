// The window's font family on Qt.
#pragma once

#include <QFont>

#include "pivekform.h"

namespace pivek::qtwindow {

// "MS Sans Serif" where the system has it, else a sans-serif of similar
// proportions, at a character height in pixels.
QFont FontOf(const FontStyle& font);

} // namespace pivek::qtwindow
