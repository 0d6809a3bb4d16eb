/*
 * Puts the process's standard streams behind ByteSource and ByteSink, over handles on Windows and
 * over file descriptors elsewhere, chosen at compile time. A read of nothing with an empty error
 * text is the end of the input. A write succeeds when the whole text has gone out, so short writes
 * are looped over. On Windows the sink asks about its handle at each write: a console gets UTF-16,
 * a pipe or file gets bytes. On the other systems interrupted calls are repeated and a
 * non-blocking descriptor is waited for.
 */
#include "consoleplatform.h"

#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "utf16text.h"

namespace pivek {

namespace {

// The system's text for an error code, in UTF-8, with its number.
std::string ReasonOf(DWORD code)
{
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address through the cast
    // pointer, so it must go back with LocalFree. IGNORE_INSERTS is needed because no arguments
    // are passed for placeholders in the message.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::u16string units;
    if (length > 0 && text != nullptr) units.assign(text, text + length);
    if (text != nullptr) LocalFree(text);
    // System messages end in a full stop and a line break, which would split the sentence from the
    // number: "The handle is invalid." and its line break become "The handle is invalid (error
    // 6)".
    while (!units.empty() && (units.back() == u'\r' || units.back() == u'\n' ||
                              units.back() == u' ' || units.back() == u'.')) {
        units.pop_back();
    }
    std::string reason = units.empty() ? "Windows error" : Utf8FromUtf16(units);
    return reason + " (error " + std::to_string(code) + ")";
}

// Callers detect a failure by `error` being non-empty afterwards, so it must be empty on entry. A
// null handle means the process has no such stream; that sets no last error, hence the fixed code.
HANDLE StandardHandle(DWORD which, std::string& error)
{
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) error = ReasonOf(ERROR_INVALID_HANDLE);
    return handle;
}

class HandleSource : public ByteSource {
  public:
    explicit HandleSource(DWORD which) : which_(which) {}

    size_t Read(char* buffer, size_t size, std::string& error) override
    {
        const HANDLE handle = StandardHandle(which_, error);
        if (!error.empty()) return 0;
        DWORD got = 0;
        // ReadFile counts in 32 bits, so a larger request is cut to 2^30 bytes. A short read is
        // allowed; the caller reads on.
        const DWORD want = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
        if (ReadFile(handle, buffer, want, &got, nullptr)) return got;
        // Taken at once, before another system call can replace it.
        const DWORD code = GetLastError();
        // The writing end of a pipe has closed: the input has ended.
        if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) return 0;
        error = ReasonOf(code);
        return 0;
    }

  private:
    DWORD which_;
};

// The UTF-16 of UTF-8 bytes, for a console.
std::wstring WideFromUtf8(std::string_view bytes)
{
    if (bytes.empty()) return {};
    const int size = static_cast<int>(std::min<size_t>(bytes.size(), 1u << 30));
    // The first call only measures, the second converts into a string of that length. Without
    // flags, malformed UTF-8 does not make the conversion fail.
    const int length = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(length, 0)), L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

class HandleSink : public ByteSink {
  public:
    explicit HandleSink(DWORD which) : which_(which) {}

    bool Write(std::string_view bytes, std::string& error) override
    {
        const HANDLE handle = StandardHandle(which_, error);
        if (!error.empty()) return false;
        // A console shows bytes in its code page: it gets the characters
        // themselves. Pipes and files get the bytes.
        DWORD mode = 0;
        if (GetConsoleMode(handle, &mode)) return WriteToConsole(handle, bytes, error);
        // The text mode of the C run-time: LF becomes CR LF.
        lines_.clear();
        for (char c : bytes) {
            if (c == '\n') lines_ += '\r';
            lines_ += c;
        }
        // A view into lines_, which must stay unchanged until the loop has written it all.
        std::string_view rest = lines_;
        while (!rest.empty()) {
            DWORD written = 0;
            const DWORD want = static_cast<DWORD>(std::min<size_t>(rest.size(), 1u << 30));
            if (!WriteFile(handle, rest.data(), want, &written, nullptr)) {
                error = ReasonOf(GetLastError());
                return false;
            }
            // Success with nothing written would repeat this loop for ever, so it counts as a
            // failure.
            if (written == 0) {
                error = ReasonOf(ERROR_WRITE_FAULT);
                return false;
            }
            rest.remove_prefix(written);
        }
        return true;
    }

  private:
    bool WriteToConsole(HANDLE handle, std::string_view bytes, std::string& error)
    {
        // A character cut at the end of one write is finished by the next.
        pending_.append(bytes);
        // A UTF-8 character has at most four bytes, so a cut one leaves at most three at the end.
        // Going back over them finds the lead byte, whose value gives the full length. If the text
        // ends in E2 82, the lead byte E2 lies two back and announces three bytes: those two wait
        // for the next write.
        size_t whole = pending_.size();
        for (size_t back = 1; back <= std::min<size_t>(3, pending_.size()); ++back) {
            const auto byte = static_cast<unsigned char>(pending_[pending_.size() - back]);
            if ((byte & 0xC0) == 0x80) continue; // a continuation byte
            const size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
            if (length > back) whole = pending_.size() - back;
            break;
        }
        std::wstring text;
        for (wchar_t c : WideFromUtf8(std::string_view(pending_).substr(0, whole))) {
            if (c == L'\n') text += L'\r';
            text += c;
        }
        // What stays is the start of a cut character, or nothing.
        pending_.erase(0, whole);
        std::wstring_view rest = text;
        while (!rest.empty()) {
            DWORD written = 0;
            // At most 16384 UTF-16 units, or 32 KB, for one call, since a console may refuse a
            // very large buffer.
            const DWORD want = static_cast<DWORD>(std::min<size_t>(rest.size(), 1u << 14));
            if (!WriteConsoleW(handle, rest.data(), want, &written, nullptr)) {
                error = ReasonOf(GetLastError());
                return false;
            }
            if (written == 0) {
                error = ReasonOf(ERROR_WRITE_FAULT);
                return false;
            }
            rest.remove_prefix(written);
        }
        return true;
    }

    DWORD which_;
    std::string lines_;
    // Belongs to one sink, so a character cut in the output is not completed by bytes of an error
    // message.
    std::string pending_;
};

} // namespace

ByteSource& StandardInput()
{
    // Built at the first call and kept until the program ends, so the reference stays valid; the
    // caller does not own it.
    static HandleSource input(STD_INPUT_HANDLE);
    return input;
}

ByteSink& StandardOutput()
{
    static HandleSink output(STD_OUTPUT_HANDLE);
    return output;
}

ByteSink& StandardError()
{
    static HandleSink errors(STD_ERROR_HANDLE);
    return errors;
}

} // namespace pivek

#else

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pivek {

// Linux and Node alike (Node through its own files, NODERAWFS): the standard
// streams as file descriptors.
namespace {

// A stream that another program has made non-blocking answers "try again"
// when it has nothing to read or no room to write: wait until it has.
bool MustWait(int error)
{
    // POSIX lets the two codes be equal or different, so both are tested.
    return error == EAGAIN || error == EWOULDBLOCK;
}

// Waits without a time limit and starts again after a signal. Any other outcome goes back to the
// caller's loop, whose next read or write meets the actual error.
void WaitFor(int fd, short event)
{
    pollfd watched{fd, event, 0};
    while (poll(&watched, 1, -1) < 0 && errno == EINTR) {
    }
}

class FileSource : public ByteSource {
  public:
    explicit FileSource(int fd) : fd_(fd) {}

    size_t Read(char* buffer, size_t size, std::string& error) override
    {
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, size);
            if (got >= 0) return static_cast<size_t>(got);
            if (errno == EINTR) continue;
            if (MustWait(errno)) {
                WaitFor(fd_, POLLIN);
                continue;
            }
            error = std::strerror(errno);
            return 0;
        }
    }

  private:
    int fd_;
};

class FileSink : public ByteSink {
  public:
    explicit FileSink(int fd) : fd_(fd) {}

    bool Write(std::string_view bytes, std::string& error) override
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written < 0 && MustWait(errno)) {
                WaitFor(fd_, POLLOUT);
                continue;
            }
            // errno means something only after a negative result, so a write of zero bytes is
            // reported as EIO instead of being tried again without end.
            if (written <= 0) {
                error = std::strerror(written < 0 ? errno : EIO);
                return false;
            }
            bytes.remove_prefix(static_cast<size_t>(written));
        }
        return true;
    }

  private:
    int fd_;
};

} // namespace

ByteSource& StandardInput()
{
    static FileSource input(STDIN_FILENO);
    return input;
}

ByteSink& StandardOutput()
{
    static FileSink output(STDOUT_FILENO);
    return output;
}

ByteSink& StandardError()
{
    static FileSink errors(STDERR_FILENO);
    return errors;
}

} // namespace pivek

#endif
