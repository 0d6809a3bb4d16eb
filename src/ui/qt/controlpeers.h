// The labels and edit boxes of the Qt backend, on a form's client area.
#pragma once

#include <QColor>
#include <QLineEdit>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>

#include "qttext.h"
#include "toolkit.h"
#include "windowfont.h"
#include "windowsystem.h"

namespace pivek::qtwindow {

// What labels and edit boxes do alike: a named Qt widget at a place on the
// form's client area, in a font of the form's family.
template <class Widget, class Peer> class ControlWidget : public Widget, public Peer {
  public:
    explicit ControlWidget(QWidget* parent) : Widget(parent) {}

    void SetName(std::string_view name) override { this->setObjectName(ToQString(name)); }
    void SetBounds(const Rect& b) override { this->setGeometry(b.left, b.top, b.width, b.height); }
    void SetFont(const FontStyle& font) override { this->setFont(FontOf(font)); }
};

// A label. Assistive technology sees it as static text named by its text
// (accessible.h), and hears of each change of it.
class Label : public ControlWidget<QWidget, LabelPeer> {
    Q_OBJECT
  public:
    explicit Label(QWidget* parent);

    void SetText(std::string_view text) override;
    void SetColour(Rgb background, Rgb text) override;
    void SetHint(std::string_view hint) override;
    TextExtent MeasureText(std::string_view text) override;
    void SetDescription(std::string_view description) override;

    // What the label shows.
    QString Text() const { return text_; }
    std::optional<QColor> Colour() const { return colour_; }
    QColor TextColour() const { return textColour_; }
    // What assistive technology reads after the text.
    QString Description() const { return description_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QString text_;
    std::optional<QColor> colour_;
    QColor textColour_;
    QString description_;
};

class Edit : public ControlWidget<QLineEdit, EditPeer> {
    Q_OBJECT
  public:
    Edit(QWidget* parent, TEdit& owner);

    void SetText(std::string_view text) override;
    std::string Text() override;
    void Focus() override;
    void SetAccessibleName(std::string_view name) override;
    void SetDescription(std::string_view description) override;

    // Where the character at `offset` shows, in screen coordinates; empty
    // where there is none.
    QRect CharacterRect(int offset) const;

  protected:
    void focusInEvent(QFocusEvent* e) override;
    // Tab and Shift+Tab go where the component says.
    bool focusNextPrevChild(bool next) override;

  private:
    TEdit& owner_;
};

// The Qt widgets behind the controls, for tests and tools.
Label* WidgetOf(const TLabel& label);
Edit* WidgetOf(const TEdit& edit);

} // namespace pivek::qtwindow
