// The window's description compiled on its own: it needs no window system and
// no other part of the program, only the C++ standard library. Here are the
// few of its answers that are texts put together at run time.
#include "pivekform.h"

namespace pivek {

std::string AccessibleEditName(EditId id)
{
    std::string name(CaptionOf(id).text);
    if (const ControlRow* unit = UnitRowOf(id)) {
        name += ", ";
        name += unit->text;
    }
    return name;
}

} // namespace pivek
