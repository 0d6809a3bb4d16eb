/*
 * Passes the timeout of a single-shot QTimer on to TTimer::Elapsed.
 */
#include "timer.h"

namespace pivek::qtwindow {

Timer::Timer(TTimer& owner)
{
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [&owner] { owner.Elapsed(); });
}

} // namespace pivek::qtwindow
