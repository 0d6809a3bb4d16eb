// What screen readers (Narrator, NVDA, JAWS) read about the window's
// controls through Microsoft Active Accessibility: the system's own
// accessible object of each control, with the name, description and role
// that pivek's components give it.
//
// The accessibility libraries (oleacc, ole32, oleaut32) are loaded on the
// first request of a screen reader, not at start: without one, pivek never
// needs them.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

namespace pivek::win32window {

// What a control says about itself; the accessible object reads it at each
// request, so that a change shows at once.
struct AccessibleTexts {
    // Empty: the system's own (the window's text).
    std::wstring name;
    std::wstring description;
    // 0: the system's own role for the control's class.
    long role = 0;
};

// Answers WM_GETOBJECT for the control's client area with an accessible
// object that reads `texts`; nothing for other requests, which the window
// procedure hands on to DefWindowProc.
std::optional<LRESULT> AnswerGetObject(HWND control, WPARAM wParam, LPARAM lParam,
                                       const std::shared_ptr<const AccessibleTexts>& texts);

// Tells screen readers that the control's name or description changed, once
// its window is shown.
void AnnounceNameChange(HWND control);
void AnnounceDescriptionChange(HWND control);

// Marks the control's client area as a polite live region for UI
// Automation's clients (its LiveSetting, given through the system's Dynamic
// Annotation); false where the system does not take the mark.
bool MarkAsPoliteLiveRegion(HWND control);
// Takes the mark off again, before the control is destroyed.
void UnmarkLiveRegion(HWND control);

} // namespace pivek::win32window
