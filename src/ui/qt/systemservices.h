// The application's services on Qt: the application object, which forwards
// the system's announcement of changed regional settings, and the window
// system that the components open (OpenWindowSystem).
#pragma once

#include <QApplication>

#include "programicon.h"
#include "toolkit.h"
#include "translation.h"
#include "windowsystem.h"

namespace pivek::qtwindow {

class Application : public QApplication {
  public:
    Application(TApplication& owner, int& argc, char** argv);

    // The program's windows get MAINICON (see ProgramIcon).
    void UseProgramIcon() { icon_.Want(); }
    // A window has shown its first frame (or has stopped waiting for it).
    void FirstFrameShown() { icon_.FirstFrameShown(); }

    // The application of this process.
    static Application& Instance();

  protected:
    bool event(QEvent* e) override;

  private:
    TApplication& owner_;
    GermanQtTexts german_;
    ProgramIcon icon_;
};

class System : public WindowSystem {
  public:
    System(TApplication& owner, int& argc, char** argv);

    std::unique_ptr<FormPeer> CreateForm(TForm& form) override;
    std::unique_ptr<TimerPeer> CreateTimer(TTimer& timer) override;
    std::string ProgramFile() override;
    std::string LowerCase(std::string_view text) override;
    void ShowErrorBox(std::string_view title, std::string_view message) override;
    void UseProgramIcon() override;
    int Run() override;

  private:
    Application application_;
};

} // namespace pivek::qtwindow
