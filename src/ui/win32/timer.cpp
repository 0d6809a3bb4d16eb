#include "timer.h"

#include <map>

namespace pivek::win32window {

namespace {

// The timers counting, by the system's timer.
std::map<UINT_PTR, Timer*>& Counting()
{
    static std::map<UINT_PTR, Timer*> counting;
    return counting;
}

} // namespace

Timer::~Timer()
{
    Stop();
}

void Timer::Start(int milliseconds)
{
    Stop();
    id_ = SetTimer(nullptr, 0, UINT(milliseconds < 0 ? 0 : milliseconds), Elapsed);
    if (id_ != 0) Counting()[id_] = this;
}

void Timer::Stop()
{
    if (id_ == 0) return;
    KillTimer(nullptr, id_);
    Counting().erase(id_);
    id_ = 0;
}

void CALLBACK Timer::Elapsed(HWND, UINT, UINT_PTR id, DWORD)
{
    // A report of a count already stopped finds nothing.
    const auto found = Counting().find(id);
    if (found == Counting().end()) return;
    Timer* timer = found->second;
    // A system timer repeats: one report is all.
    timer->Stop();
    timer->owner_.Elapsed();
}

} // namespace pivek::win32window
