// The probe's answers and waits: a failed check ends the command with
// "FAIL" and its message; every other line is information. A wait for
// something that pivek must do lasts until it has happened, or fails after
// kDeadlineMs.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

#include "widetext.h"

namespace pivek::winprobe {

using win32window::Narrow;
using win32window::Widen;

// A failed check: ends the command with "FAIL" and the message.
struct Failure {
    std::string message;
};

[[noreturn]] void Fail(const std::string& message);
void Expect(bool condition, const std::string& message);
// A line of information for the test script.
void Info(const std::string& line);
std::string Quote(const std::wstring& text);

using Clock = std::chrono::steady_clock;

// How long the probe waits at most for what must come. A wait ends as soon as
// it has come; the deadline only ends a wait for something that never comes,
// and holds on a machine many times slower than an idle one.
constexpr int kDeadlineMs = 120000;
extern const std::string kDeadlineText;

double MsSince(Clock::time_point start);
// Polls `done` every few milliseconds until it holds or `timeoutMs` passes.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = kDeadlineMs);
// Nanoseconds since 1970 on the system clock, as Linux tools count them.
long long UnixNowNs();

// "left top width height"
std::string RectText(const RECT& r);
// The window's described bounds as RectText writes a rectangle.
std::string DescribedBoundsText();
// "red,green,blue"
std::string RgbText(COLORREF c);

} // namespace pivek::winprobe
