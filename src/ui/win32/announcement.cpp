/*
 * Keeps the latest announcement as the text and accessible name of a zero-sized child window, then
 * signals screen readers that it changed. Say stores the text first and then takes one of two
 * routes: a UI Automation notification when the needed functions could be loaded, or else a live
 * region event. Procedure answers requests for the accessible object from the same texts that Say
 * writes. The window class has to be registered before the first object is constructed.
 */
#include "announcement.h"

#include <oleacc.h>

#include "formwindow.h"
#include "systemservices.h"
#include "widetext.h"
#include "windowclass.h"

#ifndef EVENT_OBJECT_LIVEREGIONCHANGED
#define EVENT_OBJECT_LIVEREGIONCHANGED 0x8019
#endif

namespace pivek::win32window {

namespace {

// UI Automation's notifications, where the system has them: loaded from
// UIAutomationCore.dll and oleaut32.dll on first use.
class Notifications {
  public:
    // Null where the system lacks them.
    static const Notifications* Get()
    {
        // Built on the first call and kept for the life of the process, so the libraries are
        // looked up once and a failed lookup is not repeated either.
        static const Notifications notifications;
        return notifications.complete_ ? &notifications : nullptr;
    }

    // Raises `text` as a notification of the control: a recalculation done,
    // only the most recent one of those waiting to be read counting.
    void Raise(HWND control, const std::wstring& text) const
    {
        constexpr int kActionCompleted = 2;
        constexpr int kMostRecent = 3;
        // This function is optional: without it the notification is raised regardless, with it
        // nothing is built while nobody listens.
        if (clientsAreListening_ != nullptr && !clientsAreListening_()) return;
        IUnknown* provider = nullptr;
        // On success the provider comes with a reference that belongs to this method, hence the
        // Release at the end.
        if (FAILED(hostProviderFromHwnd_(control, &provider)) || provider == nullptr) return;
        const BSTR display = sysAllocString_(text.c_str());
        const BSTR activity = sysAllocString_(L"pivek.results");
        raiseNotificationEvent_(provider, kActionCompleted, kMostRecent, display, activity);
        sysFreeString_(display);
        sysFreeString_(activity);
        provider->Release();
    }

  private:
    Notifications()
    {
        const HMODULE core = LoadLibraryW(L"UIAutomationCore.dll");
        const HMODULE oleaut32 = LoadLibraryW(L"oleaut32.dll");
        // Leaving here keeps complete_ false, so Get returns null and Say falls back to the live
        // region.
        if (core == nullptr || oleaut32 == nullptr) return;
        raiseNotificationEvent_ =
            Function<decltype(raiseNotificationEvent_)>(core, "UiaRaiseNotificationEvent");
        hostProviderFromHwnd_ =
            Function<decltype(hostProviderFromHwnd_)>(core, "UiaHostProviderFromHwnd");
        clientsAreListening_ =
            Function<decltype(clientsAreListening_)>(core, "UiaClientsAreListening");
        sysAllocString_ = Function<decltype(sysAllocString_)>(oleaut32, "SysAllocString");
        sysFreeString_ = Function<decltype(sysFreeString_)>(oleaut32, "SysFreeString");
        // clientsAreListening_ is left out of the test because Raise copes without it; the other
        // four are called unchecked.
        complete_ = raiseNotificationEvent_ != nullptr && hostProviderFromHwnd_ != nullptr &&
                    sysAllocString_ != nullptr && sysFreeString_ != nullptr;
    }

    template <class F> static F Function(HMODULE module, const char* name)
    {
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    }

    // The provider is an IRawElementProviderSimple; only its IUnknown part
    // is used here.
    HRESULT(WINAPI* raiseNotificationEvent_)(IUnknown*, int, int, BSTR, BSTR) = nullptr;
    HRESULT(WINAPI* hostProviderFromHwnd_)(HWND, IUnknown**) = nullptr;
    BOOL(WINAPI* clientsAreListening_)() = nullptr;
    decltype(&SysAllocString) sysAllocString_ = nullptr;
    decltype(&SysFreeString) sysFreeString_ = nullptr;
    bool complete_ = false;
};

} // namespace

void Announcement::Register(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kAnnouncementClass;
    RegisterOnce(windowClass);
}

Announcement::Announcement(Form& form)
    : accessible_(
          std::make_shared<AccessibleTexts>(AccessibleTexts{{}, {}, ROLE_SYSTEM_STATICTEXT}))
{
    // Of no size: on the screen the results are there already. Not hidden,
    // though: screen readers pass over what is hidden.
    hwnd_ = CreateWindowExW(0, kAnnouncementClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                            form.Handle(), nullptr, form.Owner().Instance(), this);
    if (hwnd_ == nullptr) Fail("CreateWindowExW(PivekAnnouncement)");
}

Announcement::~Announcement()
{
    // The handle is already null when the form's window was destroyed first and took this child
    // with it.
    if (hwnd_ == nullptr) return;
    // The mark is tied to the handle, so it comes off while the window still exists.
    if (liveRegion_) UnmarkLiveRegion(hwnd_);
    DestroyWindow(hwnd_);
}

LRESULT CALLBACK Announcement::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    // Null before WM_NCCREATE has stored the pointer and again after WM_NCDESTROY; such messages
    // get the default handling.
    auto* announcement = reinterpret_cast<Announcement*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (announcement != nullptr) {
        switch (message) {
        case WM_GETOBJECT:
            if (const auto answer =
                    AnswerGetObject(hwnd, wParam, lParam, announcement->accessible_)) {
                return *answer;
            }
            break;
        case WM_NCDESTROY:
            // From here on no message reaches the object, and the cleared hwnd_ keeps the
            // destructor from destroying the window again.
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            announcement->hwnd_ = nullptr;
            break;
        default:
            break;
        }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Announcement::Say(std::string_view text)
{
    // The name is replaced before any event goes out, so a reader that asks in response gets the
    // new text.
    accessible_->name = Widen(text);
    SetWindowTextW(hwnd_, accessible_->name.c_str());
    if (const Notifications* notifications = Notifications::Get()) {
        notifications->Raise(hwnd_, accessible_->name);
        return;
    }
    // Marking is attempted on the first announcement only, even if it fails; a second call goes
    // straight to the event.
    if (!liveRegionTried_) {
        liveRegionTried_ = true;
        liveRegion_ = MarkAsPoliteLiveRegion(hwnd_);
    }
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, hwnd_, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace pivek::win32window
