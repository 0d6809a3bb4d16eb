/*
 * Finds rows of the kControls table by name and derives a row's control ID, edit box or hint from
 * its place and link; an unknown name ends the command.
 */
#include "description.h"

#include "checks.h"

namespace pivek::winprobe {

const ControlRow& RowNamed(const std::string& name)
{
    for (const ControlRow& row : kControls) {
        if (row.name == name) return row;
    }
    Fail("no control named " + name);
}

int IdOf(const ControlRow& row)
{
    // The row must be the table's own element, not a copy: the third row lies 2 past the start and
    // gets ID 3.
    return int(&row - kControls.data()) + 1;
}

EditId EditNamed(const std::string& name)
{
    const ControlRow& row = RowNamed(name);
    Expect(row.Kind() == ControlKind::Edit, name + " is no edit box");
    return static_cast<EditId>(row.link.index);
}

std::string HintOf(const ControlRow& row)
{
    if (row.link.role == ControlLink::Role::InputLabel) {
        return std::string(CaptionOf(static_cast<EditId>(row.link.index)).hint);
    }
    for (const LabelHint& hint : kFurtherHints) {
        if (hint.label == row.link) return std::string(hint.hint);
    }
    return {};
}

} // namespace pivek::winprobe
