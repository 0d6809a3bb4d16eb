#include "narrowlayout.h"

namespace pivek {

namespace {

// The unit label of an input, if `link` is one.
bool IsUnitOf(ControlLink link, EditId& input)
{
    for (EditId id : kAllEdits) {
        const ControlRow* unit = UnitRowOf(id);
        if (unit != nullptr && unit->link == link) {
            input = id;
            return true;
        }
    }
    return false;
}

// Whether `a` stands before `b` in the window's reading order.
bool ReadsBefore(const ControlRow& a, const ControlRow& b)
{
    return a.top != b.top ? a.top < b.top : a.left < b.left;
}

} // namespace

GridCell NarrowCell(ControlLink link)
{
    EditId input{};
    switch (link.role) {
    case ControlLink::Role::InputLabel:
        return {2 * link.index + 1, 1, kNarrowColumns};
    case ControlLink::Role::EditBox:
        return {2 * link.index + 2, 1, 1};
    case ControlLink::Role::Fixed:
        if (IsUnitOf(link, input)) return {2 * Index(input) + 2, 2, 1};
        break;
    case ControlLink::Role::Result:
        break;
    }
    // A line of the result column: after the inputs, in reading order among
    // the labels that are no input's caption or unit.
    const ControlRow& self = RowOf(link);
    int line = 2 * kEditCount + 1;
    for (const ControlRow& row : kControls) {
        const bool inResultColumn =
            row.link.role == ControlLink::Role::Result ||
            (row.link.role == ControlLink::Role::Fixed && !IsUnitOf(row.link, input));
        if (inResultColumn && ReadsBefore(row, self)) ++line;
    }
    return {line, 1, kNarrowColumns};
}

GridCell NarrowCell(std::string_view name)
{
    for (const ControlRow& row : kControls) {
        if (row.name == name) return NarrowCell(row.link);
    }
    return {0, 1, kNarrowColumns};
}

} // namespace pivek
