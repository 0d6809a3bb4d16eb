// What assistive technology sees of an edit box of the Qt backend: editable
// text, named and described as the component layer says, whose text, caret
// and selection it reads and may change as the user would.
//
// Qt's own accessible object of a line edit answers every question for text
// attributes with a run of no character at the offset asked for. A screen
// reader that splits the box's line into runs (Orca, to find each run's
// language) then drops the last character: it read "50 ausgewählt." for a
// selected 500. Here the box's whole text is one run, its attributes being
// those of the box.
#pragma once

#include <QAccessibleWidget>
#include <QLineEdit>

namespace pivek::qtwindow {

class Edit;

class EditAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
  public:
    explicit EditAccessible(Edit* edit);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface: changes by assistive technology are
    // the user's, as typing would make them.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

  private:
    Edit* edit() const;
    // An offset of -2 stands for the caret's.
    int Offset(int offset) const;
};

} // namespace pivek::qtwindow
