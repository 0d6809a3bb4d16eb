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

// A fixed label on the line of an input's caption that is not its unit: a
// further unit of the input's value ("Nm/s" beside "W").
bool IsFurtherUnitOf(ControlLink link, EditId& input)
{
    if (link.role != ControlLink::Role::Fixed || IsUnitOf(link, input)) return false;
    const ControlRow& self = RowOf(link);
    for (EditId id : kAllEdits) {
        if (RowOf(InputLabelOf(id)).top == self.top && UnitRowOf(id) != nullptr) {
            input = id;
            return true;
        }
    }
    return false;
}

// Whether `id` has a further unit.
bool HasFurtherUnit(EditId id)
{
    EditId input{};
    for (const ControlRow& row : kControls) {
        if (IsFurtherUnitOf(row.link, input) && input == id) return true;
    }
    return false;
}

// Whether `a` stands before `b` in the window's reading order.
bool ReadsBefore(const ControlRow& a, const ControlRow& b)
{
    return a.top != b.top ? a.top < b.top : a.left < b.left;
}

int CaptionLine(EditId id)
{
    return kNarrowFirstInputLine + kNarrowLinesPerInput * Index(id);
}

} // namespace

bool InSummaryBar(ControlLink link)
{
    return link.role == ControlLink::Role::Result && RowOf(link).font == FontRole::Summary;
}

GridCell NarrowCell(ControlLink link)
{
    EditId input{};
    switch (link.role) {
    case ControlLink::Role::InputLabel:
        return {CaptionLine(EditId(link.index)), 1, kNarrowColumns - 1};
    case ControlLink::Role::EditBox:
        return {CaptionLine(EditId(link.index)) + 2, 1, 1};
    case ControlLink::Role::Fixed:
        if (IsUnitOf(link, input)) {
            return {CaptionLine(input) + 2, 2, HasFurtherUnit(input) ? 1 : 2};
        }
        if (IsFurtherUnitOf(link, input)) return {CaptionLine(input) + 2, 3, 1};
        break;
    case ControlLink::Role::Result:
        break;
    }
    // A summary line or a line of the result column: in reading order among
    // the labels of its kind.
    const ControlRow& self = RowOf(link);
    const bool inBar = InSummaryBar(link);
    int line = inBar ? 1 : kNarrowAfterInputsLine + 1;
    for (const ControlRow& row : kControls) {
        const bool sameKind =
            inBar ? InSummaryBar(row.link)
                  : (row.link.role == ControlLink::Role::Result && !InSummaryBar(row.link)) ||
                        (row.link.role == ControlLink::Role::Fixed && !IsUnitOf(row.link, input) &&
                         !IsFurtherUnitOf(row.link, input));
        if (sameKind && ReadsBefore(row, self)) ++line;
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
