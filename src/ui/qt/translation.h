// Qt's own texts (an edit box's context menu, the buttons of message boxes)
// in German, whatever the system's language: the window is German.
#pragma once

#include <QTranslator>

namespace pivek::qtwindow {

class GermanQtTexts {
  public:
    // Installs the German translation of Qt's texts into the application.
    // The translations come with Qt (Debian: qt6-translations-l10n); without
    // them those texts stay English.
    void Install();

  private:
    QTranslator translator_;
};

} // namespace pivek::qtwindow
