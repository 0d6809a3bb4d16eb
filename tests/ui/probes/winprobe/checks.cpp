/*
 * Small helpers for the probe's commands: reporting, waiting, reading clocks, and writing
 * rectangles and colours as text. Expect ends a command by throwing Failure through Fail, while
 * WaitFor returns false at its deadline and leaves the verdict to the caller.
 */
#include "checks.h"

#include <iostream>
#include <sstream>

#include "pivekform.h"

namespace pivek::winprobe {

[[noreturn]] void Fail(const std::string& message)
{
    throw Failure{message};
}

void Expect(bool condition, const std::string& message)
{
    if (!condition) Fail(message);
}

void Info(const std::string& line)
{
    std::cout << line << '\n' << std::flush;
}

std::string Quote(const std::wstring& text)
{
    return "'" + Narrow(text) + "'";
}

const std::string kDeadlineText = std::to_string(kDeadlineMs / 1000) + " s";

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Asked at least once, even with a timeout of 0.
        if (done()) return true;
        if (Clock::now() > end) return false;
        Sleep(2);
    }
}

long long UnixNowNs()
{
    FILETIME time;
    GetSystemTimePreciseAsFileTime(&time);
    const long long ticks =
        (static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    // A tick is 100 ns. The subtraction has to come first: some 1.3e17 ticks times 100 would pass
    // the 64-bit limit of about 9.2e18.
    return (ticks - 116444736000000000LL) * 100;
}

std::string RectText(const RECT& r)
{
    std::ostringstream out;
    out << r.left << ' ' << r.top << ' ' << r.right - r.left << ' ' << r.bottom - r.top;
    return out.str();
}

std::string DescribedBoundsText()
{
    std::ostringstream out;
    out << kFormBounds.left << ' ' << kFormBounds.top << ' ' << kFormBounds.width << ' '
        << kFormBounds.height;
    return out.str();
}

std::string RgbText(COLORREF c)
{
    std::ostringstream out;
    // Without int the stream would write the bytes as characters.
    out << int(GetRValue(c)) << ',' << int(GetGValue(c)) << ',' << int(GetBValue(c));
    return out.str();
}

} // namespace pivek::winprobe
