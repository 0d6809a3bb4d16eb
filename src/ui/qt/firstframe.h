// The first frame's hold. The results are calculated when the window is
// first activated (the activation rule), and the window system asks for the
// first frame before the focus arrives. Painting it then would show the
// placeholders for a moment; so the window's expose requests wait for the
// activation, or for kFirstFrameWait without it, and the frame asked for
// meanwhile is painted then.
#pragma once

#include <QObject>
#include <QTimer>
#include <QWindow>

namespace pivek::qtwindow {

class FirstFrameHold : public QObject {
  public:
    FirstFrameHold();

    // Keeps the first frame of `window` back from now on.
    void Start(QWindow* window);
    // Lets it through: the window paints what the window system has asked
    // for meanwhile.
    void Release();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    QWindow* window_ = nullptr;
    bool holding_ = false;
    bool exposeHeld_ = false;
    QTimer deadline_;
};

} // namespace pivek::qtwindow
