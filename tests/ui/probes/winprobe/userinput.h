// The user's keyboard and mouse, as the system delivers them to the window
// in front.
#pragma once

#include <windows.h>

#include <initializer_list>

namespace pivek::winprobe {

void Key(WORD key, bool up);
// Presses the keys in order and lets them go in reverse order.
void Chord(std::initializer_list<WORD> keys);
void TypeCharacter(wchar_t character);
void MoveMouse(POINT screen);
// Presses or lets go of the left mouse button.
void MouseButton(bool up);
bool CursorAt(POINT screen);
// Moves the mouse and waits until the system has it there: on a virtual
// display a report of where the mouse was before may still come in and move
// it back; the wait outlasts that.
bool MoveMouseTo(POINT screen);
void Click(POINT screen);
// The middle of a window on the screen.
POINT Centre(HWND window);

} // namespace pivek::winprobe
