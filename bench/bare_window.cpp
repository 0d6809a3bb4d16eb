// A bare Qt 6 window, the yardstick for pivek's start-up (bench/startup.sh):
// a window of pivek's size at pivek's place that shows one label, with the
// range line's green as its background at the range line's place, and
// nothing else. It is "up" when that green is on the screen.

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include "pivekform.h"

int main(int argc, char** argv)
{
    using namespace pivek;
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("bare Qt 6 window"));
    window.move(kFormBounds.left, kFormBounds.top);
    window.resize(kFormBounds.width, kFormBounds.height);

    const ControlRow& range = RowOf(LabelOf(ResultLabel::reichweite));
    const Rgb green = ColourRgb(NamedColour::clGreen);
    QLabel label(QStringLiteral("bare Qt 6 window"), &window);
    QFont font = label.font();
    font.setPixelSize(kSummaryFont.pixelHeight);
    font.setBold(kSummaryFont.bold);
    label.setFont(font);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, QColor(green.red, green.green, green.blue));
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    label.move(range.left, range.top);

    window.show();
    return QApplication::exec();
}
