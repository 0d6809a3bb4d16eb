// What the window has assistive technology read out (FormPeer::Announce): a
// status line that never shows on the screen, holding a notification. Each
// announcement becomes the notification's name, and the notification is
// reported as coming up; screen readers read such a notification out
// whatever has the focus (Orca: "object:state-changed:showing"), and one in a
// status line without saying "notification" first. The status line is the
// window's last control.
#pragma once

#include <QString>
#include <QWidget>

namespace pivek::qtwindow {

class Announcement;

// The notification within the status line, named by what it announces.
class AnnouncementNotice : public QWidget {
    Q_OBJECT
  public:
    explicit AnnouncementNotice(Announcement* line);
    QString Text() const;
};

class Announcement : public QWidget {
    Q_OBJECT
  public:
    explicit Announcement(QWidget* parent);
    void Say(const QString& text);
    QString Text() const { return text_; }
    AnnouncementNotice* Notice() const { return notice_; }

  private:
    QString text_;
    AnnouncementNotice* notice_;
};

} // namespace pivek::qtwindow
