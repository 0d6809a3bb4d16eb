// A timer of the Qt backend, on Qt's event loop.
#pragma once

#include <QTimer>

#include "toolkit.h"
#include "windowsystem.h"

namespace pivek::qtwindow {

class Timer : public TimerPeer {
  public:
    explicit Timer(TTimer& owner);
    void Start(int milliseconds) override { timer_.start(milliseconds); }
    void Stop() override { timer_.stop(); }

  private:
    QTimer timer_;
};

} // namespace pivek::qtwindow
