/*
 * Connects the application to Win32: it registers window classes, makes the peers of forms and
 * timers, and runs the thread's message loop. The constructor registers the classes first, so that
 * a form created later finds its own. The count of live forms ties windows to the loop: when it
 * falls to zero, a quit message is posted and Run returns. The icons are loaded once and shared by
 * the forms' windows.
 */
#include "systemservices.h"

#include <commctrl.h>

#include "announcement.h"
#include "controlpeers.h"
#include "formwindow.h"
#include "timer.h"
#include "widetext.h"

namespace pivek::win32window {

// ---- System -----------------------------------------------------------------

System::System(TApplication& owner) : owner_(owner), instance_(GetModuleHandleW(nullptr))
{
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);
    Form::Register(instance_);
    Label::Register(instance_);
    Announcement::Register(instance_);
}

System::~System()
{
    // The icons were loaded without LR_SHARED, so this object owns them and must free them.
    if (bigIcon_ != nullptr) DestroyIcon(bigIcon_);
    if (smallIcon_ != nullptr) DestroyIcon(smallIcon_);
}

std::unique_ptr<FormPeer> System::CreateForm(TForm& form)
{
    return std::make_unique<Form>(*this, form);
}

std::unique_ptr<TimerPeer> System::CreateTimer(TTimer& timer)
{
    return std::make_unique<Timer>(timer);
}

std::string System::ProgramFile()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0) return {};
        // A path that doesn't fit is cut and the buffer's full size returned, so only a smaller
        // length is a whole path. With 260 characters, a result of 259 fits, while 260 doubles the
        // buffer to 520.
        if (length < path.size()) {
            path.resize(length);
            return Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

std::string System::LowerCase(std::string_view text)
{
    std::wstring wide = Widen(text);
    if (!wide.empty()) CharLowerBuffW(wide.data(), DWORD(wide.size()));
    return Narrow(wide);
}

void System::ShowErrorBox(std::string_view title, std::string_view message)
{
    MessageBoxW(GetActiveWindow(), Widen(message).c_str(), Widen(title).c_str(),
                MB_OK | MB_ICONERROR);
}

void System::UseProgramIcon()
{
    if (bigIcon_ == nullptr) {
        bigIcon_ = static_cast<HICON>(LoadImageW(instance_, L"MAINICON", IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXICON),
                                                 GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
        smallIcon_ = static_cast<HICON>(LoadImageW(instance_, L"MAINICON", IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    }
    // Forms that exist already get it too.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM system) -> BOOL {
            wchar_t name[32] = {};
            // A class name longer than 31 characters is cut, which can't make it equal to the nine
            // of kFormClass.
            if (GetClassNameW(window, name, 32) > 0 && std::wstring_view(name) == kFormClass) {
                reinterpret_cast<const System*>(system)->SetIcons(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(this));
}

void System::SetIcons(HWND form) const
{
    if (bigIcon_ != nullptr) SendMessageW(form, WM_SETICON, ICON_BIG, LPARAM(bigIcon_));
    if (smallIcon_ != nullptr) SendMessageW(form, WM_SETICON, ICON_SMALL, LPARAM(smallIcon_));
}

int System::TakeStartRequest()
{
    if (startRequestTaken_) return SW_SHOWNORMAL;
    startRequestTaken_ = true;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    // wShowWindow means something only when the flag is set. Other commands, SW_HIDE for one,
    // become SW_SHOWNORMAL.
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) != 0 &&
        (startup.wShowWindow == SW_SHOWMAXIMIZED || startup.wShowWindow == SW_SHOWMINNOACTIVE)) {
        return startup.wShowWindow;
    }
    return SW_SHOWNORMAL;
}

void System::FormDestroyed()
{
    // With two forms, the first destroyed leaves 1 and the loop goes on; the second leaves 0 and
    // ends it.
    if (--forms_ == 0) PostQuitMessage(0);
}

int System::Run()
{
    MSG message{};
    // The null window lets thread messages through too, which the timers need: DispatchMessageW
    // calls Timer::Elapsed. WM_QUIT gives 0 and an error -1, and both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return int(message.wParam);
}

} // namespace pivek::win32window

namespace pivek {

std::unique_ptr<WindowSystem> OpenWindowSystem(TApplication& application, int&, char**)
{
    return std::make_unique<win32window::System>(application);
}

} // namespace pivek
