#include "windowfont.h"

#include <QStringList>

namespace pivek::qtwindow {

namespace {

const QStringList kFontFamilies{"MS Sans Serif", "Liberation Sans", "DejaVu Sans"};

} // namespace

QFont FontOf(const FontStyle& style)
{
    QFont font;
    font.setFamilies(kFontFamilies);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(style.pixelHeight < 1 ? 1 : style.pixelHeight);
    font.setBold(style.bold);
    return font;
}

} // namespace pivek::qtwindow
