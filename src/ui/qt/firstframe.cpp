#include "firstframe.h"

#include <QCoreApplication>
#include <QExposeEvent>

#include "systemservices.h"

namespace pivek::qtwindow {

// How long a window that has been shown but not activated keeps its first
// frame back. Window systems activate a new window within a few milliseconds
// of showing it; a window that opens without the focus appears after this.
constexpr int kFirstFrameWait = 300;

FirstFrameHold::FirstFrameHold()
{
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { Release(); });
}

void FirstFrameHold::Start(QWindow* window)
{
    window_ = window;
    window_->installEventFilter(this);
    holding_ = true;
    deadline_.start(kFirstFrameWait);
}

bool FirstFrameHold::eventFilter(QObject* watched, QEvent* e)
{
    if (holding_ && e->type() == QEvent::Expose && watched == window_ && window_->isExposed()) {
        exposeHeld_ = true;
        return true;
    }
    return QObject::eventFilter(watched, e);
}

void FirstFrameHold::Release()
{
    if (!holding_) return;
    holding_ = false;
    deadline_.stop();
    window_->removeEventFilter(this);
    if (exposeHeld_ && window_->isExposed()) {
        // The whole window, which is what the first expose asks for.
        QExposeEvent expose(QRect(QPoint(0, 0), window_->size()));
        QCoreApplication::sendEvent(window_, &expose);
    }
    exposeHeld_ = false;
    Application::Instance().FirstFrameShown();
}

} // namespace pivek::qtwindow
