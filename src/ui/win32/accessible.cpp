/*
 * Gives a control's client area pivek's own name, description and role for assistive technology
 * and leaves the rest to the system's accessible object. AnswerGetObject serves the window's
 * request for such an object: it wraps the system's object in an AccessibleControl, which answers
 * from the shared texts or forwards the call. The Announce functions tell listeners that a text
 * has changed, and the live region functions attach or remove a property through the system's
 * annotation service. The libraries are loaded at run time; where they are not complete, requests
 * go unanswered and marking a live region returns false.
 */
#include "accessible.h"

#include <ole2.h>
#include <oleacc.h>

#include <atomic>
#include <utility>

namespace pivek::win32window {

namespace {

// The functions of the accessibility libraries, loaded on first use.
class AccessibilityLibraries {
  public:
    // The static object is built on the first call, and its outcome stays for the life of the
    // process: after a failure each later call returns null too, without another try. A non-null
    // result means that all the pointers below are set.
    static const AccessibilityLibraries* Get()
    {
        static const AccessibilityLibraries libraries;
        return libraries.complete_ ? &libraries : nullptr;
    }

    // decltype takes only the type from the system's headers; the function itself is not used, so
    // the program needs no import of it.
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&SysAllocStringLen) sysAllocStringLen = nullptr;
    decltype(&CoCreateInstance) coCreateInstance = nullptr;

  private:
    // Each early return leaves complete_ false, which Get turns into null. The libraries are not
    // unloaded again, since the pointers lead into them.
    AccessibilityLibraries()
    {
        const HMODULE ole32 = LoadLibraryW(L"ole32.dll");
        const HMODULE oleaut32 = LoadLibraryW(L"oleaut32.dll");
        const HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
        if (ole32 == nullptr || oleaut32 == nullptr || oleacc == nullptr) return;
        // The objects live in the window's thread and are called through its
        // message loop: a single-threaded apartment.
        const auto coInitializeEx = Function<decltype(&CoInitializeEx)>(ole32, "CoInitializeEx");
        createStdAccessibleObject =
            Function<decltype(createStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject");
        lresultFromObject = Function<decltype(lresultFromObject)>(oleacc, "LresultFromObject");
        sysAllocStringLen = Function<decltype(sysAllocStringLen)>(oleaut32, "SysAllocStringLen");
        coCreateInstance = Function<decltype(coCreateInstance)>(ole32, "CoCreateInstance");
        // One missing function rules out the whole set, so the code that uses it need not check
        // single pointers.
        if (coInitializeEx == nullptr || createStdAccessibleObject == nullptr ||
            lresultFromObject == nullptr || sysAllocStringLen == nullptr ||
            coCreateInstance == nullptr) {
            return;
        }
        const HRESULT initialised = coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // RPC_E_CHANGED_MODE means that the thread already runs COM in another mode: COM is usable
        // all the same, so it counts as success. So does S_FALSE, the answer when it was already
        // set up in this mode.
        complete_ = SUCCEEDED(initialised) || initialised == RPC_E_CHANGED_MODE;
    }

    template <class F> static F Function(HMODULE module, const char* name)
    {
        // GetProcAddress returns one general function type; the step through void* avoids compiler
        // warnings about casting between unlike function types. A function not found stays null.
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    }

    bool complete_ = false;
};

// The system's accessible object of a control's client area with the name,
// description and role of the control's texts. Everything else (value,
// state, place, navigation) is the system's.
class AccessibleControl final : public IAccessible {
  public:
    // Takes over the caller's reference to `standard`: it adds none here, and the destructor
    // releases it. The shared pointer keeps the texts alive for as long as a client holds the
    // object, even if the control drops them.
    AccessibleControl(IAccessible* standard, std::shared_ptr<const AccessibleTexts> texts,
                      const AccessibilityLibraries& libraries)
        : standard_(standard), texts_(std::move(texts)), libraries_(libraries)
    {
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr) return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) ||
            iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            // COM requires a reference for each pointer handed out; the caller gives it back with
            // Release.
            AddRef();
            return S_OK;
        }
        // The window behind it, and the enumeration of children: the
        // system's object answers.
        if (iid == __uuidof(IOleWindow) || iid == __uuidof(IEnumVARIANT)) {
            // The system's object adds the reference to itself, so this object's count stays as it
            // is.
            return standard_->QueryInterface(iid, object);
        }
        *object = nullptr;
        // COM wants the result set to null on failure, which the line above does.
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The new count is kept in a local variable because the member is gone after `delete
        // this`. The count is atomic, so two threads that release at once cannot both see zero.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override
    {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override
    {
        return standard_->Invoke(id, iid, locale, flags, parameters, result, exception, argument);
    }

    // IAccessible: what pivek says about the control itself.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        // An empty name means that pivek has none of its own, so the system's name stands.
        // Questions about a child element also go to the system's object.
        if (!IsSelf(child) || texts_->name.empty()) return standard_->get_accName(child, name);
        return Text(texts_->name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        // Unlike the name, an empty description does not fall back on the system's: Text then
        // reports that there is none.
        if (!IsSelf(child)) return standard_->get_accDescription(child, description);
        return Text(texts_->description, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        // Role 0 stands for no role of pivek's own. Otherwise the number is returned as VT_I4: a
        // role of 41, ROLE_SYSTEM_STATICTEXT, gives vt = VT_I4 and lVal = 41.
        if (!IsSelf(child) || texts_->role == 0) return standard_->get_accRole(child, role);
        if (role == nullptr) return E_POINTER;
        role->vt = VT_I4;
        role->lVal = texts_->role;
        return S_OK;
    }

    // IAccessible: the system's.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        // From here on arguments and results pass through unchanged, null pointers and child
        // numbers included; the system's object does the checking.
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override
    {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override
    {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override
    {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override
    {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override
    {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override
    {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        // Does not touch the shared texts: where they hold a name, get_accName goes on returning
        // that one for the control itself.
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return standard_->put_accValue(child, value);
    }

  private:
    // Private, so that the object can only end through Release; it gives back the reference taken
    // over in the constructor.
    ~AccessibleControl() { standard_->Release(); }

    // MSAA numbers children from 1, and CHILDID_SELF is 0. VT_I4 with 0 is thus the control
    // itself, VT_I4 with 1 its first child; a VARIANT of another type does not count as the
    // control.
    static bool IsSelf(const VARIANT& child)
    {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    }
    // Hands out a copy as a BSTR, which the caller has to free. An empty text gives null with
    // S_FALSE, the usual COM answer for "no such text", and a null copy means that memory ran out.
    HRESULT Text(const std::wstring& text, BSTR* result) const
    {
        if (result == nullptr) return E_POINTER;
        *result = nullptr;
        if (text.empty()) return S_FALSE;
        *result = libraries_.sysAllocStringLen(text.data(), UINT(text.size()));
        return *result != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    IAccessible* standard_;
    std::shared_ptr<const AccessibleTexts> texts_;
    // The one static object behind Get, so it need not be owned here.
    const AccessibilityLibraries& libraries_;
    // Starts at 1 for the creator: AnswerGetObject holds that reference and releases it.
    std::atomic<ULONG> references_{1};
};

} // namespace

// No value means that the request is not answered here, and the caller has to leave it to the
// default handling. An answer holds the number that the window procedure must return.
std::optional<LRESULT> AnswerGetObject(HWND control, WPARAM wParam, LPARAM lParam,
                                       const std::shared_ptr<const AccessibleTexts>& texts)
{
    // Only the low 32 bits count. OBJID_CLIENT is 0xFFFFFFFC, and in a 64-bit program it may
    // arrive sign-extended as 0xFFFFFFFFFFFFFFFC; compared at full width, the two forms would
    // differ.
    if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) return std::nullopt;
    const AccessibilityLibraries* libraries = AccessibilityLibraries::Get();
    if (libraries == nullptr) return std::nullopt;
    IAccessible* standard = nullptr;
    if (FAILED(libraries->createStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                                    reinterpret_cast<void**>(&standard))) ||
        standard == nullptr) {
        return std::nullopt;
    }
    // The wrapper now owns `standard`, so it must not be released here as well.
    auto* object = new AccessibleControl(standard, texts, *libraries);
    // Must come before the Release below: without a reference of the library's own, that Release
    // brings the count to 0 and destroys the wrapper together with the system's object.
    const LRESULT result = libraries->lresultFromObject(__uuidof(IAccessible), wParam, object);
    // LresultFromObject holds its own reference while the request is answered.
    object->Release();
    return result;
}

// A control of a window that is not shown is known to no assistive
// technology: it learns of the window, with the texts of that moment, when the
// window is shown.
void AnnounceNameChange(HWND control)
{
    if (!IsWindowVisible(control)) return;
    // The event carries no text: a listener asks for the name afterwards, so the texts must hold
    // the new one before this is called.
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

// Keeps the same rules as AnnounceNameChange: nothing for a hidden control, and the new
// description has to be in place first.
void AnnounceDescriptionChange(HWND control)
{
    if (!IsWindowVisible(control)) return;
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

namespace {

// The system's annotation service and UI Automation's LiveSetting property.
constexpr CLSID kAccPropServices = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr IID kIAccPropServices = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID kLiveSetting = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
// The value Polite of LiveSetting.
constexpr long kPolite = 1;

// Calls `use` with the annotation service; false where there is none.
template <class Use> bool WithAnnotations(Use use)
{
    // Get also sets up COM on its first call, which CoCreateInstance below depends on.
    const AccessibilityLibraries* libraries = AccessibilityLibraries::Get();
    if (libraries == nullptr) return false;
    IAccPropServices* services = nullptr;
    if (FAILED(libraries->coCreateInstance(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                           kIAccPropServices,
                                           reinterpret_cast<void**>(&services))) ||
        services == nullptr) {
        return false;
    }
    // The service is released right after this call, so `use` must not keep the reference.
    const HRESULT result = use(*services);
    services->Release();
    return SUCCEEDED(result);
}

} // namespace

bool MarkAsPoliteLiveRegion(HWND control)
{
    return WithAnnotations([control](IAccPropServices& services) {
        VARIANT polite{};
        polite.vt = VT_I4;
        polite.lVal = kPolite;
        // The property is tied to window, object and child number together; UnmarkLiveRegion has
        // to name the same three to find it again.
        return services.SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                    kLiveSetting, polite);
    });
}

// Call it while the control's window still exists, as the property is found by its handle. The
// result is dropped: a failure is not reported to the caller.
void UnmarkLiveRegion(HWND control)
{
    WithAnnotations([control](IAccPropServices& services) {
        // The last two arguments are an array of properties and its length; with one entry, only
        // LiveSetting is cleared and other annotations of the control stay.
        return services.ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                       &kLiveSetting, 1);
    });
}

} // namespace pivek::win32window
