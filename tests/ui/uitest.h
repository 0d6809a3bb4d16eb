// Helpers for driving pivek's window in tests: typing like a user, closing
// message boxes, and reading what the window shows.
#pragma once

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

#include "piveku.h"

namespace uitest {

inline const QColor kGreen(0, 128, 0);
inline const QColor kYellow(255, 255, 0);
inline const QColor kRed(255, 0, 0);

inline QColor ColourByName(const QString& name)
{
    if (name == QLatin1String("clGreen")) return kGreen;
    if (name == QLatin1String("clYellow")) return kYellow;
    if (name == QLatin1String("clRed")) return kRed;
    return QColor();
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

inline QString ColourName(const std::optional<QColor>& colour)
{
    if (!colour) return QStringLiteral("-");
    if (*colour == kGreen) return QStringLiteral("clGreen");
    if (*colour == kYellow) return QStringLiteral("clYellow");
    if (*colour == kRed) return QStringLiteral("clRed");
    return colour->name();
}

inline Readout ReadResults(const TForm_pivek& form)
{
    Readout r;
    for (ResultLabel id : kAllResultLabels) {
        r.texts << form.ResultLabelControl(id)->Text();
        r.colours << ColourName(form.ResultLabelControl(id)->Colour());
    }
    return r;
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
        boxes_.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                          box->isModal()});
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

// What the client area of the window shows now.
inline QImage Screenshot(const TForm& form)
{
    return form.Client()->grab().toImage();
}

} // namespace uitest
