// Helpers for driving pivek's window on Qt in tests: typing like a user,
// closing message boxes, reading what the window shows, and what the
// calculation on the in-memory window says it must show.
#pragma once

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calculate.h"
#include "extended.h"
#include "memorywindow.h"
#include "piveku.h"
#include "qtwindowsystem.h"

namespace pivek {

namespace uitest {

using qtwindow::WidgetOf;

// The longest wait for a window, a paint or a tooltip: a wait ends as soon
// as what it waits for has come, and the deadline holds on a machine many
// times slower than an idle one.
inline constexpr int kDeadlineMs = 120000;

inline QString Q(std::string_view text)
{
    return qtwindow::ToQString(text);
}

inline QColor ToQColor(Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

inline QColor ColourByName(const QString& name)
{
    for (const ColourInfo& c : kColours) {
        if (name == Q(c.name)) return ToQColor(c.rgb);
    }
    return QColor();
}

inline const QColor kGreen = ToQColor(ColourRgb(NamedColour::clGreen));
inline const QColor kRed = ToQColor(ColourRgb(NamedColour::clRed));

// The name of a named colour, "-" for none.
inline QString ColourName(const std::optional<QColor>& colour)
{
    if (!colour) return QStringLiteral("-");
    for (const ColourInfo& c : kColours) {
        if (*colour == ToQColor(c.rgb)) return Q(c.name);
    }
    return colour->name();
}

inline QString ColourName(const std::optional<NamedColour>& colour)
{
    return colour ? Q(pivek::ColourName(*colour)) : QStringLiteral("-");
}

// What the Qt window shows in a label, and which colour it paints it in.
inline QString Shown(const TLabel* label)
{
    return WidgetOf(*label)->Text();
}
inline QString ShownColour(const TLabel* label)
{
    return ColourName(WidgetOf(*label)->Colour());
}

// Replaces the whole text of an edit box as a user does: select all with the
// keyboard, then type the new text over it (or delete it).
inline void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        QTest::keyClicks(edit, text);
    }
}

// The texts and colour names of the nine result labels, in the order of
// ResultLabel.
struct Readout {
    QStringList texts;
    QStringList colours;
    friend bool operator==(const Readout&, const Readout&) = default;
};

inline Readout ReadResults(const TForm_pivek& form)
{
    Readout r;
    for (ResultLabel id : kAllResultLabels) {
        r.texts << Shown(form.ResultLabelControl(id));
        r.colours << ShownColour(form.ResultLabelControl(id));
    }
    return r;
}

// The calculation on the in-memory window, fed the same keystrokes as the
// window: what the window must show after each of them.
class Mirror {
  public:
    // The window as the first activation leaves it.
    Mirror() { Run(); }

    // The keystrokes of TypeInto: each one a change, so each one a run.
    void Type(EditId id, const QString& text)
    {
        if (text.isEmpty()) {
            Change(id, {});
            return;
        }
        for (qsizetype n = 1; n <= text.size(); ++n) Change(id, text.left(n));
    }
    // One change of a box's text.
    void Change(EditId id, const QString& text)
    {
        window_.edit(id) = text.toStdString();
        Run();
    }

    QString Text(ResultLabel id) const { return Q(window_.label(id)); }
    std::optional<NamedColour> Colour(ResultLabel id) const { return window_.colour(id); }
    Readout Results() const
    {
        Readout r;
        for (ResultLabel id : kAllResultLabels) {
            r.texts << Text(id);
            r.colours << ColourName(window_.colour(id));
        }
        return r;
    }
    // The message of the last run's error; empty after a run without one.
    const std::string& Error() const { return error_; }

  private:
    void Run()
    {
        error_.clear();
        try {
            Calculate(state_, window_);
        } catch (const FloatError& e) {
            error_ = e.what();
        }
    }

    MemoryWindow window_;
    ModelState state_;
    std::string error_;
};

// The nine result texts for the window's initial inputs.
inline QStringList WorkedExample()
{
    return Mirror().Results().texts;
}

// A message box that the window showed, as the user saw it.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool modal = false;
};

// Watches for modal message boxes while it lives; records each and closes it
// with its OK button, as a user would.
class BoxCloser {
  public:
    BoxCloser()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    // Runs while a box is open, before it is closed.
    std::function<void()> whileOpen;
    const std::vector<ShownBox>& boxes() const { return boxes_; }

  private:
    void Poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        boxes_.push_back(
            {box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->isModal()});
        if (whileOpen) whileOpen();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            ok->click();
        } else {
            box->reject();
        }
    }

    QTimer timer_;
    std::vector<ShownBox> boxes_;
};

// The share of the pixels inside `rect` of `image` that have exactly `colour`.
inline double ColourShare(const QImage& image, const QRect& rect, const QColor& colour)
{
    int hits = 0;
    int all = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            ++all;
            if (image.pixelColor(x, y).rgb() == colour.rgb()) ++hits;
        }
    }
    return all == 0 ? 0.0 : double(hits) / all;
}

// The share of a label's top two pixel rows, above its letters, that shows
// the colour: 1 for a line painted in it.
inline double LineColourShare(const QImage& image, const QRect& label, const QColor& colour)
{
    return ColourShare(image, QRect(label.left(), label.top(), label.width(), 2), colour);
}

// The relative luminance of a colour and the contrast ratio of two colours,
// as WCAG 2 defines them: from 1 (the same) to 21 (black on white).
inline double Luminance(const QColor& colour)
{
    const auto linear = [](int value) {
        const double v = value / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
           0.0722 * linear(colour.blue());
}

inline double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour that the text inside `rect` of `image` is drawn in: of all its
// pixels the one that stands out most from `background` (the edges of the
// letters are blends of the two).
inline QColor TextColour(const QImage& image, const QRect& rect, const QColor& background)
{
    QColor text = background;
    double best = 1.0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const double ratio = ContrastRatio(pixel, background);
            if (ratio > best) best = ratio, text = pixel;
        }
    }
    return text;
}

// What the client area of the window shows now.
inline QImage Screenshot(const TForm& form)
{
    return WidgetOf(form)->Client()->grab().toImage();
}

} // namespace uitest

} // namespace pivek
