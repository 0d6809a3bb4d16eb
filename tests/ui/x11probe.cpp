// Small X11 helper for the real-display test of pivek's window.
//
//   x11probe close WINDOW_ID
//       asks the window to close, as its close button does (WM_DELETE_WINDOW)
//   x11probe wait-colour X Y RED GREEN BLUE TIMEOUT_MS
//       waits until the screen pixel at X,Y has the colour; prints the time
//       (nanoseconds since the epoch) at which it was seen, exit 1 on timeout

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

struct Colour {
    int red, green, blue;
};

// One channel of a pixel, scaled to 0..255.
int Channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long value = (pixel & mask) >> shift;
    return int(value * 255 / ((1ul << bits) - 1));
}

bool ReadPixel(Display* display, int x, int y, Colour& colour)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    colour = {Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
              Channel(pixel, image->blue_mask)};
    XDestroyImage(image);
    return true;
}

int Close(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    if (XSendEvent(display, window, False, NoEventMask, &event) == 0) return 1;
    XSync(display, False);
    return 0;
}

int WaitColour(Display* display, int x, int y, Colour wanted, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    Colour seen{-1, -1, -1};
    for (;;) {
        if (ReadPixel(display, x, y, seen) && seen.red == wanted.red &&
            seen.green == wanted.green && seen.blue == wanted.blue) {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::printf(
                "%lld\n",
                (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
            return 0;
        }
        if (Clock::now() > end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::fprintf(stderr, "x11probe: pixel %d,%d is %d,%d,%d, not %d,%d,%d\n", x, y, seen.red,
                 seen.green, seen.blue, wanted.red, wanted.green, wanted.blue);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x11probe: cannot open the display\n");
        return 2;
    }
    int result = 2;
    if (argc == 3 && std::strcmp(argv[1], "close") == 0) {
        result = Close(display, Window(std::strtoul(argv[2], nullptr, 0)));
    } else if (argc == 8 && std::strcmp(argv[1], "wait-colour") == 0) {
        result = WaitColour(display, std::atoi(argv[2]), std::atoi(argv[3]),
                            {std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])},
                            std::atoi(argv[7]));
    } else {
        std::fprintf(stderr, "usage: x11probe close WINDOW | wait-colour X Y R G B TIMEOUT_MS\n");
    }
    XCloseDisplay(display);
    return result;
}
