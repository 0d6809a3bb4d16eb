// The program icon MAINICON on the program's windows. It goes on them once
// the first of them has shown its first frame: handing its five images to
// the window system takes about a tenth of the start-up, and the first
// results should not wait for it.
#pragma once

namespace pivek::qtwindow {

class ProgramIcon {
  public:
    // The program's windows get MAINICON.
    void Want();
    // A window has shown its first frame (or has stopped waiting for it).
    void FirstFrameShown();

  private:
    bool wanted_ = false;
    bool firstFrameShown_ = false;
};

} // namespace pivek::qtwindow
