/*
 * Turns key presses, typed characters and mouse actions into SendInput events, which enter the
 * system's input stream rather than going to a chosen window. The caller must therefore have the
 * right window in front first. Mouse places are screen pixels.
 */
#include "userinput.h"

#include <iterator>

#include "checks.h"

namespace pivek::winprobe {

void Key(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = WORD(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

void Chord(std::initializer_list<WORD> keys)
{
    for (WORD key : keys) Key(key, false);
    // For Alt+F4: Alt down, F4 down, F4 up, Alt up.
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) Key(*key, true);
}

void TypeCharacter(wchar_t character)
{
    INPUT input[2] = {};
    input[0].type = INPUT_KEYBOARD;
    // With KEYEVENTF_UNICODE the scan code field carries the UTF-16 unit and the virtual key stays
    // 0, so the keyboard layout does not matter.
    input[0].ki.wScan = character;
    input[0].ki.dwFlags = KEYEVENTF_UNICODE;
    input[1] = input[0];
    input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

void MoveMouse(POINT screen)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute moves use a 0 to 65535 scale; the added half aims at the pixel's middle. On a
    // 1920-wide screen x = 100 gives 3430, which maps back to 100.
    input.mi.dx = LONG((screen.x * 65536LL + 32768) / GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = LONG((screen.y * 65536LL + 32768) / GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

void MouseButton(bool up)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &input, sizeof input);
}

bool CursorAt(POINT screen)
{
    POINT cursor{};
    return GetCursorPos(&cursor) && cursor.x == screen.x && cursor.y == screen.y;
}

bool MoveMouseTo(POINT screen)
{
    MoveMouse(screen);
    return WaitFor([screen] { return CursorAt(screen); });
}

void Click(POINT screen)
{
    MoveMouseTo(screen);
    INPUT input[2] = {};
    input[0].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].type = INPUT_MOUSE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // Sent in one call, press and release have no other input between them.
    SendInput(2, input, sizeof(INPUT));
}

POINT Centre(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace pivek::winprobe
