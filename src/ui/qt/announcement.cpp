#include "announcement.h"

#include "accessible.h"

namespace pivek::qtwindow {

Announcement::Announcement(QWidget* parent) : QWidget(parent), notice_(new AnnouncementNotice(this))
{
    setObjectName(QStringLiteral("Announcement"));
    setFocusPolicy(Qt::NoFocus);
    hide();
}

AnnouncementNotice::AnnouncementNotice(Announcement* line) : QWidget(line)
{
    setObjectName(QStringLiteral("AnnouncementNotice"));
    setFocusPolicy(Qt::NoFocus);
}

QString AnnouncementNotice::Text() const
{
    return static_cast<const Announcement*>(parentWidget())->Text();
}

void Announcement::Say(const QString& text)
{
    text_ = text;
    // Shown to assistive technology alone: on the screen the results are
    // already there.
    NotifyAssistiveTechnology(notice_, QAccessible::ObjectShow);
}

} // namespace pivek::qtwindow
