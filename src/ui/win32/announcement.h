// What the window has screen readers read out (FormPeer::Announce): a hidden
// static text of the form, of the class "PivekAnnouncement", whose text and
// accessible name are the last announcement. Each announcement is raised
//   - where the system has UI Automation's notifications (Windows 10 1709
//     and later): as one of them from that control (UiaRaiseNotificationEvent,
//     "action completed", the most recent one counting), and
//   - elsewhere: as a change of that control as a polite live region
//     (EVENT_OBJECT_LIVEREGIONCHANGED; its LiveSetting given by the system's
//     annotation service).
// UIAutomationCore.dll is loaded on the first announcement, not at start:
// pivek.exe imports nothing beyond the DLLs that every Windows has.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "accessible.h"

namespace pivek::win32window {

inline constexpr wchar_t kAnnouncementClass[] = L"PivekAnnouncement";

class Form;

class Announcement {
  public:
    explicit Announcement(Form& form);
    ~Announcement();
    Announcement(const Announcement&) = delete;
    Announcement& operator=(const Announcement&) = delete;

    void Say(std::string_view text);
    HWND Handle() const { return hwnd_; }
    // Registers the window class of announcements.
    static void Register(HINSTANCE instance);

  private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_;
    // Static text, named by the announcement.
    std::shared_ptr<AccessibleTexts> accessible_;
    // Marked as a live region (for systems without notifications), once
    // tried.
    bool liveRegionTried_ = false;
    bool liveRegion_ = false;
};

} // namespace pivek::win32window
