#include "accessible.h"

#include <QAccessibleWidget>

#include "announcement.h"
#include "controlpeers.h"
#include "editaccessible.h"
#include "formwindow.h"

namespace pivek::qtwindow {

namespace {

// What assistive technology sees of a label: static text, named by the text
// that it shows and described as the component layer says.
class LabelAccessible : public QAccessibleWidget {
  public:
    explicit LabelAccessible(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* label = static_cast<const Label*>(widget());
        switch (t) {
        case QAccessible::Name:
            return label->Text();
        case QAccessible::Description:
            return label->Description();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

// The window itself is a frame to assistive technology, named by its title,
// whatever widget Qt builds it from (a scroll area, which Qt would present
// as a filler).
class FormAccessible : public QAccessibleWidget {
  public:
    explicit FormAccessible(Form* form) : QAccessibleWidget(form, QAccessible::Window) {}
};

// The status line that holds the announcements, and the notification of
// each, named by what it announces.
class AnnouncementAccessible : public QAccessibleWidget {
  public:
    explicit AnnouncementAccessible(Announcement* line)
        : QAccessibleWidget(line, QAccessible::StatusBar)
    {
    }
};

class NoticeAccessible : public QAccessibleWidget {
  public:
    explicit NoticeAccessible(AnnouncementNotice* notice)
        : QAccessibleWidget(notice, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            return static_cast<const AnnouncementNotice*>(widget())->Text();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* AccessibleFactory(const QString&, QObject* object)
{
    if (auto* label = qobject_cast<Label*>(object)) return new LabelAccessible(label);
    if (auto* edit = qobject_cast<Edit*>(object)) return new EditAccessible(edit);
    if (auto* form = qobject_cast<Form*>(object)) return new FormAccessible(form);
    if (auto* line = qobject_cast<Announcement*>(object)) return new AnnouncementAccessible(line);
    if (auto* notice = qobject_cast<AnnouncementNotice*>(object)) {
        return new NoticeAccessible(notice);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleFactory()
{
    QAccessible::installFactory(AccessibleFactory);
}

void NotifyAssistiveTechnology(QWidget* widget, QAccessible::Event change)
{
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(widget, change);
    QAccessible::updateAccessibility(&event);
}

} // namespace pivek::qtwindow
