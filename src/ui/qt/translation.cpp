/*
 * Installs Qt's German texts only if their file loads; translator_ is a member because Qt keeps a
 * pointer to it.
 */
#include "translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace pivek::qtwindow {

void GermanQtTexts::Install()
{
    if (translator_.load(QStringLiteral("qtbase_de"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&translator_);
    }
}

} // namespace pivek::qtwindow
