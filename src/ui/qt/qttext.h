// Texts between pivek's components (UTF-8) and Qt (QString).
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace pivek::qtwindow {

inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline std::string ToUtf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

} // namespace pivek::qtwindow
