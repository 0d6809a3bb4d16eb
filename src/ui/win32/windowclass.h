// Creating the backend's windows: their classes registered once per
// process, and the error thrown when the system refuses one.
#pragma once

#include <windows.h>

#include <system_error>

namespace pivek::win32window {

// Throws the system's error of the call `what`, which failed.
[[noreturn]] inline void Fail(const char* what)
{
    throw std::system_error(int(GetLastError()), std::system_category(), what);
}

// Registers a window class once per process.
inline void RegisterOnce(const WNDCLASSEXW& windowClass)
{
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        Fail("RegisterClassExW");
    }
}

} // namespace pivek::win32window
