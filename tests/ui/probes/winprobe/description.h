// The window's description as the probe finds its controls by: names, IDs,
// edit boxes and hints.
#pragma once

#include <string>

#include "pivekform.h"

namespace pivek::winprobe {

// The control of that name; fails the command where there is none.
const ControlRow& RowNamed(const std::string& name);
// The control IDs count from 1 in the order of the description, which is
// the order the window creates its controls in.
int IdOf(const ControlRow& row);
// The edit box of that name; fails the command where the control is none.
EditId EditNamed(const std::string& name);
// The hint that the control shows, or nothing.
std::string HintOf(const ControlRow& row);

} // namespace pivek::winprobe
