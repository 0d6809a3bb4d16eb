#include "windowfont.h"

#include <QFontDatabase>
#include <QStringList>

namespace pivek::qtwindow {

namespace {

const QStringList kFontFamilies{"MS Sans Serif", "Liberation Sans", "DejaVu Sans"};

// The families from the first that the system has on. Qt would pass over the
// missing ones anyway, but only after asking fontconfig for a substitute of
// each, for every style, which is a noticeable part of the start. Where none
// is installed the list stays whole, and Qt finds a sans-serif as before.
const QStringList& InstalledFamilies()
{
    static const QStringList families = [] {
        const QStringList installed = QFontDatabase::families();
        for (qsizetype i = 0; i < kFontFamilies.size(); ++i) {
            if (installed.contains(kFontFamilies[i], Qt::CaseInsensitive))
                return kFontFamilies.mid(i);
        }
        return kFontFamilies;
    }();
    return families;
}

} // namespace

QFont FontOf(const FontStyle& style)
{
    QFont font;
    font.setFamilies(InstalledFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(style.pixelHeight < 1 ? 1 : style.pixelHeight);
    font.setBold(style.bold);
    return font;
}

} // namespace pivek::qtwindow
