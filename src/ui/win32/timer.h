// A timer of the Win32 backend: a thread timer of the system (SetTimer),
// whose report comes through the message loop, a modal one's included.
#pragma once

#include <windows.h>

#include "toolkit.h"
#include "windowsystem.h"

namespace pivek::win32window {

class Timer : public TimerPeer {
  public:
    explicit Timer(TTimer& owner) : owner_(owner) {}
    ~Timer() override;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void Start(int milliseconds) override;
    void Stop() override;

  private:
    static void CALLBACK Elapsed(HWND, UINT, UINT_PTR id, DWORD);

    TTimer& owner_;
    // The system's timer while counting; 0 otherwise.
    UINT_PTR id_ = 0;
};

} // namespace pivek::win32window
