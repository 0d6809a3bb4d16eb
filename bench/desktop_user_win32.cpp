// Holds the Wine desktop of bench/startup-windows.sh open for the whole run.
// Wine closes a desktop a moment after the last program on it has ended; a
// program started after that waits while a new desktop starts, and its run
// times the desktop as well. This program belongs to the desktop without
// showing anything: once it does, and the desktop window is there, it writes
// "ready" to its standard output, and then it waits until it is ended.

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // The desktop window: made by the system (a Wine desktop's process) if
    // it is not there yet, and this thread a user of its desktop from then on.
    if (GetDesktopWindow() == nullptr) return 1;
    const HWND window =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (window == nullptr) return 1;
    const char ready[] = "ready\n";
    DWORD written = 0;
    if (!WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), ready, sizeof ready - 1, &written, nullptr)) {
        return 1;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
