/*
 * Implements labels and edit boxes as Qt widgets behind the component layer's peer interfaces. A
 * label keeps its text and colours and paints them itself; an edit box is a QLineEdit that passes
 * the user's typing and Tab presses back to its TEdit owner. Changes of a label's text or
 * description are also reported to assistive technology.
 */
#include "controlpeers.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>

#include <limits>

#include "accessible.h"

namespace pivek::qtwindow {

// ---- Label ------------------------------------------------------------------

Label::Label(QWidget* parent) : ControlWidget<QWidget, LabelPeer>(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Promises Qt that paintEvent covers the whole widget, so the fill there must not be left out.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Label::SetText(std::string_view text)
{
    text_ = ToQString(text);
    update();
    // A screen reader reads each new result.
    NotifyAssistiveTechnology(this, QAccessible::NameChanged);
}

void Label::SetDescription(std::string_view description)
{
    description_ = ToQString(description);
    NotifyAssistiveTechnology(this, QAccessible::DescriptionChanged);
}

void Label::SetColour(Rgb background, Rgb text)
{
    colour_ = QColor(background.red, background.green, background.blue);
    textColour_ = QColor(text.red, text.green, text.blue);
    update();
}

void Label::SetHint(std::string_view hint)
{
    setToolTip(ToQString(hint));
}

// Uses the widget's current font, so SetFont must come first. The height is the font's line
// height, even for an empty text.
TextExtent Label::MeasureText(std::string_view text)
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // On its own background the text has the colour that the component gives
    // it, whatever the palette; elsewhere the palette's.
    painter.fillRect(rect(), colour_ ? *colour_ : palette().color(QPalette::Window));
    painter.setPen(colour_ ? textColour_ : palette().color(QPalette::WindowText));
    painter.setFont(font());
    // drawText takes the baseline, so the ascent puts the top of the line at the label's upper
    // edge.
    painter.drawText(QPoint(0, fontMetrics().ascent()), text_);
}

// ---- Edit -------------------------------------------------------------------

Edit::Edit(QWidget* parent, TEdit& owner)
    : ControlWidget<QLineEdit, EditPeer>(parent), owner_(owner)
{
    // Lifts QLineEdit's default limit of 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
    // textEdited, unlike textChanged, is not sent for setText, so SetText does not come back as a
    // user's change.
    connect(this, &QLineEdit::textEdited, this, [&owner] { owner.UserChanged(); });
}

void Edit::SetText(std::string_view text)
{
    setText(ToQString(text));
}

std::string Edit::Text()
{
    return ToUtf8(text());
}

void Edit::Focus()
{
    // The Tab reason makes focusInEvent select the whole text.
    setFocus(Qt::TabFocusReason);
}

void Edit::SetAccessibleName(std::string_view name)
{
    setAccessibleName(ToQString(name));
}

void Edit::SetDescription(std::string_view description)
{
    setAccessibleDescription(ToQString(description));
}

QRect Edit::CharacterRect(int offset) const
{
    const QString shown = displayText();
    if (offset < 0 || offset >= shown.size()) return {};
    // Measured from the caret, which stands where the box has scrolled to.
    const QFontMetrics metrics(font());
    const QRect caret = cursorRect();
    // With the caret at position 3 and x 30, and digits 8 wide, the character at offset 1 starts
    // at 30 + 8 - 24 = 14.
    const int left = caret.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                     metrics.horizontalAdvance(shown.left(cursorPosition()));
    const QRect character(left, caret.top(), metrics.horizontalAdvance(shown.mid(offset, 1)),
                          caret.height());
    return {mapToGlobal(character.topLeft()), character.size()};
}

void Edit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    switch (e->reason()) {
    case Qt::MouseFocusReason:        // the click places the caret
    case Qt::ActiveWindowFocusReason: // the window regains the focus: keep the selection
    case Qt::PopupFocusReason:
        break;
    default:
        selectAll();
        break;
    }
}

bool Edit::focusNextPrevChild(bool next)
{
    // TabPressed is given true for Shift+Tab. Qt's own focus order applies only when it returns
    // false.
    return owner_.TabPressed(!next) || QLineEdit::focusNextPrevChild(next);
}

Label* WidgetOf(const TLabel& label)
{
    // The cast is unchecked: the label's peer must come from this backend.
    return static_cast<Label*>(&label.Peer());
}

Edit* WidgetOf(const TEdit& edit)
{
    return static_cast<Edit*>(&edit.Peer());
}

} // namespace pivek::qtwindow
