// The application's services on Windows: the forms' windows and the message
// loop that drives them, the program's file, lower case, the error box, the
// program icon and the show command that the program was started with.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "toolkit.h"
#include "windowsystem.h"

namespace pivek::win32window {

class System : public WindowSystem {
  public:
    explicit System(TApplication& owner);
    ~System() override;
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    std::unique_ptr<FormPeer> CreateForm(TForm& form) override;
    std::unique_ptr<TimerPeer> CreateTimer(TTimer& timer) override;
    std::string ProgramFile() override;
    std::string LowerCase(std::string_view text) override;
    void ShowErrorBox(std::string_view title, std::string_view message) override;
    void UseProgramIcon() override;
    int Run() override;

    TApplication& Application() const { return owner_; }
    HINSTANCE Instance() const { return instance_; }
    // Gives a form's window the program icon, once it is in use.
    void SetIcons(HWND form) const;
    // The show command that the program was started with, for the first
    // form shown: SW_SHOWMAXIMIZED, SW_SHOWMINNOACTIVE or SW_SHOWNORMAL.
    int TakeStartRequest();
    // Forms alive; the message loop ends when the last one is destroyed.
    void FormOpened() { ++forms_; }
    void FormDestroyed();

  private:
    TApplication& owner_;
    HINSTANCE instance_;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    bool startRequestTaken_ = false;
    int forms_ = 0;
};

} // namespace pivek::win32window
