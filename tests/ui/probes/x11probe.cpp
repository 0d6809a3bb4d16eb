// Small X11 helper for the real-display test of pivek's window.
//
//   x11probe close WINDOW_ID
//       asks the window to close, as its close button does (WM_DELETE_WINDOW)
//   x11probe wait-colour X Y RED GREEN BLUE TIMEOUT_MS
//       waits until the screen pixel at X,Y has the colour; prints the time
//       (nanoseconds since the epoch) at which it was seen, exit 1 on timeout
//   x11probe watch-fb FRAMEBUFFER X Y RED GREEN BLUE TIMEOUT_MS
//       watches the pixel at X,Y in the frame buffer file of Xvfb (-fbdir),
//       which is the screen itself, about every 100 microseconds, until it
//       has the colour: prints one line "TIME_NS R,G,B" for the colour at
//       the start and for each change after it (time in nanoseconds since
//       the epoch), exit 1 on timeout. Reading memory instead of asking the
//       server, it sees every frame that stays on the screen for longer than
//       a fraction of a millisecond.
//   x11probe launch FRAMEBUFFER X Y RED GREEN BLUE TIMEOUT_MS PROGRAM [ARG...]
//       starts PROGRAM, watches the pixel as watch-fb does, prints the
//       nanoseconds from the start until it had the colour, then ends the
//       program (SIGTERM); exit 1 on timeout

#include <X11/XWDFile.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The screen of Xvfb as the file that it draws into (an XWD image).
class FrameBuffer {
  public:
    explicit FrameBuffer(const char* path)
    {
        const int fd = open(path, O_RDONLY);
        if (fd < 0) return;
        struct stat info {};
        if (fstat(fd, &info) == 0 && info.st_size > sz_XWDheader) {
            size_ = size_t(info.st_size);
            void* data = mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd, 0);
            if (data != MAP_FAILED) data_ = static_cast<const unsigned char*>(data);
        }
        close(fd);
        if (data_ == nullptr) return;
        // The header's fields are stored most significant byte first.
        const auto field = [this](int index) {
            const unsigned char* p = data_ + 4 * index;
            return (unsigned long)p[0] << 24 | (unsigned long)p[1] << 16 |
                   (unsigned long)p[2] << 8 | (unsigned long)p[3];
        };
        width_ = int(field(4));
        height_ = int(field(5));
        lsbFirst_ = field(7) == LSBFirst;
        bitsPerPixel_ = int(field(11));
        bytesPerLine_ = size_t(field(12));
        red_ = field(14);
        green_ = field(15);
        blue_ = field(16);
        pixels_ = size_t(field(0)) + size_t(field(19)) * sz_XWDColor;
    }
    ~FrameBuffer()
    {
        if (data_ != nullptr) munmap(const_cast<unsigned char*>(data_), size_);
    }
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    bool Usable() const
    {
        return data_ != nullptr && (bitsPerPixel_ == 32 || bitsPerPixel_ == 24) &&
               pixels_ + bytesPerLine_ * size_t(height_) <= size_;
    }

    bool Read(int x, int y, Colour& colour) const
    {
        if (!Usable() || x < 0 || y < 0 || x >= width_ || y >= height_) return false;
        const int bytes = bitsPerPixel_ / 8;
        const unsigned char* p = data_ + pixels_ + size_t(y) * bytesPerLine_ + size_t(x) * bytes;
        unsigned long pixel = 0;
        for (int i = 0; i < bytes; ++i) {
            const int shift = 8 * (lsbFirst_ ? i : bytes - 1 - i);
            pixel |= (unsigned long)p[i] << shift;
        }
        colour = {Channel(pixel, red_), Channel(pixel, green_), Channel(pixel, blue_)};
        return true;
    }

  private:
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
    int width_ = 0, height_ = 0, bitsPerPixel_ = 0;
    bool lsbFirst_ = true;
    size_t bytesPerLine_ = 0, pixels_ = 0;
    unsigned long red_ = 0, green_ = 0, blue_ = 0;
};

bool Same(const Colour& a, const Colour& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

long long NowNs()
{
    return (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Polls the pixel until it has the colour `wanted` or the time is up; calls
// `seen` with the colour at the start and with every change.
template <class Seen>
bool WatchPixel(const FrameBuffer& screen, int x, int y, Colour wanted, int timeoutMs, Seen seen)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    Colour last{-1, -1, -1};
    for (;;) {
        Colour now{};
        if (screen.Read(x, y, now) && !Same(now, last)) {
            seen(NowNs(), now);
            last = now;
            if (Same(now, wanted)) return true;
        }
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

int WatchFrameBuffer(const char* path, int x, int y, Colour wanted, int timeoutMs)
{
    const FrameBuffer screen(path);
    if (!screen.Usable()) {
        std::fprintf(stderr, "x11probe: %s is not a frame buffer of 24 or 32 bits per pixel\n",
                     path);
        return 2;
    }
    const bool reached =
        WatchPixel(screen, x, y, wanted, timeoutMs, [](long long ns, const Colour& c) {
            std::printf("%lld %d,%d,%d\n", ns, c.red, c.green, c.blue);
            std::fflush(stdout);
        });
    if (!reached) std::fprintf(stderr, "x11probe: pixel %d,%d never had the colour\n", x, y);
    return reached ? 0 : 1;
}

int Launch(const char* path, int x, int y, Colour wanted, int timeoutMs, char** program)
{
    const FrameBuffer screen(path);
    if (!screen.Usable()) {
        std::fprintf(stderr, "x11probe: %s is not a frame buffer of 24 or 32 bits per pixel\n",
                     path);
        return 2;
    }
    const long long start = NowNs();
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        execvp(program[0], program);
        std::perror(program[0]);
        _exit(127);
    }
    long long reachedAt = 0;
    const bool reached = WatchPixel(screen, x, y, wanted, timeoutMs,
                                    [&reachedAt](long long ns, const Colour&) { reachedAt = ns; });
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (!reached) {
        std::fprintf(stderr, "x11probe: %s: pixel %d,%d never had the colour\n", program[0], x, y);
        return 1;
    }
    std::printf("%lld\n", reachedAt - start);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The frame buffer needs no connection to the display.
    if (argc == 9 && std::strcmp(argv[1], "watch-fb") == 0) {
        return WatchFrameBuffer(argv[2], std::atoi(argv[3]), std::atoi(argv[4]),
                                {std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7])},
                                std::atoi(argv[8]));
    }
    if (argc >= 10 && std::strcmp(argv[1], "launch") == 0) {
        return Launch(argv[2], std::atoi(argv[3]), std::atoi(argv[4]),
                      {std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7])},
                      std::atoi(argv[8]), argv + 9);
    }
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
        std::fprintf(stderr, "usage: x11probe close WINDOW | wait-colour X Y R "
                             "G B TIMEOUT_MS |\n"
                             "  watch-fb FRAMEBUFFER X Y R G B TIMEOUT_MS |\n"
                             "  launch FRAMEBUFFER X Y R G B TIMEOUT_MS PROGRAM [ARG...]\n");
    }
    XCloseDisplay(display);
    return result;
}
