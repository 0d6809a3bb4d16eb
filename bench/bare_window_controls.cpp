// A third yardstick for pivek's start-up (bench/startup.sh): the bare window
// of bare_window.cpp with pivek's controls as plain Qt widgets, and nothing
// else of pivek: its ten edit boxes and its labels at the form's places,
// with their first texts, in the window's fonts, the range line green. No
// calculation, no accessibility objects of its own, no first-frame hold. So
// the difference to the bare window is what the controls cost, and the
// difference to pivek what pivek does beyond them.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include "pivekform.h"
#include "windowfont.h"

namespace {

using namespace pivek;

QString FirstText(const ControlRow& row)
{
    const std::string_view text = row.link.role == ControlLink::Role::InputLabel
                                      ? CaptionOf(static_cast<EditId>(row.link.index)).text
                                      : row.text;
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("bare Qt 6 window with pivek's controls"));
    window.move(kFormBounds.left, kFormBounds.top);
    window.resize(kFormBounds.width, kFormBounds.height);

    const ControlRow& range = RowOf(LabelOf(ResultLabel::reichweite));
    const Rgb green = ColourRgb(NamedColour::clGreen);
    for (const ControlRow& row : kControls) {
        const QFont font = qtwindow::FontOf(FontOf(row.font));
        if (row.Kind() == ControlKind::Edit) {
            auto* edit = new QLineEdit(FirstText(row), &window);
            edit->setFont(font);
            edit->setGeometry(row.left, row.top, row.width, row.height);
            continue;
        }
        auto* label = new QLabel(FirstText(row), &window);
        label->setFont(font);
        label->adjustSize();
        const int width = row.width > 0 ? row.width : label->width();
        const bool right = row.alignment == TextAlignment::Right;
        label->setGeometry(right && row.width == 0 ? row.left - width : row.left, row.top, width,
                           row.height);
        if (&row == &range) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, QColor(green.red, green.green, green.blue));
            label->setPalette(palette);
            label->setAutoFillBackground(true);
        }
    }

    window.show();
    return QApplication::exec();
}
