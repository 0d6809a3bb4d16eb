/*
 * Presents an edit box to assistive technology as editable text, translating Qt's accessibility
 * calls into calls on the underlying Edit. Queries read the box directly, so no copy of its text,
 * caret or selection is kept here. Changes of text, including a new value as a whole, go through
 * replaceText, which edits as the user would. Offsets count QString's UTF-16 units, as the line
 * edit's own positions do.
 */
#include "editaccessible.h"

#include "controlpeers.h"

namespace pivek::qtwindow {

EditAccessible::EditAccessible(Edit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

Edit* EditAccessible::edit() const
{
    return static_cast<Edit*>(widget());
}

// Each text interface is a separate base at its own address. The result travels as void*, so the
// cast to the requested base has to happen here; returning plain this would give the caller a
// wrong pointer.
void* EditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    switch (type) {
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
        return static_cast<QAccessibleEditableTextInterface*>(this);
    default:
        return QAccessibleWidget::interface_cast(type);
    }
}

QAccessible::State EditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (edit()->isReadOnly()) {
        state.readOnly = true;
    } else {
        state.editable = true;
    }
    state.selectableText = true;
    return state;
}

QString EditAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) return edit()->text();
    return QAccessibleWidget::text(t);
}

void EditAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // Replaces the whole text by the user's route, so the component hears of it, and a read-only
    // box stays unchanged.
    replaceText(0, characterCount(), text);
}

// ---- Text -------------------------------------------------------------------

void EditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0) return;
    // -1 for both where nothing is selected, as Qt's own line edit answers.
    *startOffset = edit()->selectionStart();
    *endOffset = *startOffset < 0 ? -1 : *startOffset + edit()->selectionLength();
}

int EditAccessible::selectionCount() const
{
    return edit()->hasSelectedText() ? 1 : 0;
}

// A line edit holds one selection, so adding one replaces what was selected.
void EditAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void EditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) edit()->deselect();
}

void EditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0) return;
    // Qt's line edit wants a length: offsets 2 to 5 become start 2, length 3.
    edit()->setSelection(startOffset, endOffset - startOffset);
}

int EditAccessible::cursorPosition() const
{
    return edit()->cursorPosition();
}

void EditAccessible::setCursorPosition(int position)
{
    edit()->setCursorPosition(position);
}

QString EditAccessible::text(int startOffset, int endOffset) const
{
    // Without this test, offsets 5 and 4 would give mid a length of -1, which means everything up
    // to the end.
    if (startOffset > endOffset) return {};
    return edit()->text().mid(startOffset, endOffset - startOffset);
}

int EditAccessible::Offset(int offset) const
{
    return offset == -2 ? cursorPosition() : offset;
}

// This method and the two after it only resolve the caret offset; Qt's default implementation then
// finds the character, word or line boundaries.
QString EditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const
{
    return QAccessibleTextInterface::textBeforeOffset(Offset(offset), boundaryType, startOffset,
                                                      endOffset);
}

QString EditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const
{
    return QAccessibleTextInterface::textAfterOffset(Offset(offset), boundaryType, startOffset,
                                                     endOffset);
}

QString EditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const
{
    return QAccessibleTextInterface::textAtOffset(Offset(offset), boundaryType, startOffset,
                                                  endOffset);
}

int EditAccessible::characterCount() const
{
    return int(edit()->text().size());
}

QRect EditAccessible::characterRect(int offset) const
{
    return edit()->CharacterRect(offset);
}

int EditAccessible::offsetAtPoint(const QPoint& point) const
{
    // The point comes in screen coordinates, while the box expects its own. The answer is a caret
    // position, so a point beyond the text gives its nearest end.
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

// The box scrolls to keep its caret visible, so moving the caret brings the start into view. This
// also changes where the user types next.
void EditAccessible::scrollToSubstring(int startIndex, int /*endIndex*/)
{
    edit()->setCursorPosition(startIndex);
}

QString EditAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One run over the whole text: the box draws it in one font and colour.
    const int count = characterCount();
    // An offset equal to count is valid, being the caret's place after the last character: for
    // "500", offsets 0 to 3 all give the run 0 to 3, and 4 gives -1 for both ends.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = count;
    return {};
}

// ---- Editable text ----------------------------------------------------------

void EditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void EditAccessible::insertText(int offset, const QString& text)
{
    // An empty range removes nothing and merely places the caret at offset.
    replaceText(offset, offset, text);
}

// Selects the range, then deletes or overwrites the selection. Replacing 1 to 3 of "500" with "2"
// gives "52"; with an empty text it gives "5". The caret and any earlier selection are not
// restored.
void EditAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (edit()->isReadOnly()) return;
    // Through the box's own editing, as the user's change: it is reported
    // like typing and can be undone.
    edit()->setSelection(startOffset, endOffset - startOffset);
    if (text.isEmpty()) {
        // With nothing selected, del() would remove the character after the caret, so an empty
        // range must not reach it.
        if (endOffset > startOffset) edit()->del();
    } else {
        edit()->insert(text);
    }
}

} // namespace pivek::qtwindow
