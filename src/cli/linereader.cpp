#include "linereader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace pivek {

namespace {

// The least room a read gets.
constexpr size_t kReadSize = size_t{1} << 16;

} // namespace

LineReader::LineReader(ByteSource& in) : in_(in) {}

LineReader::~LineReader()
{
    std::free(buffer_);
}

bool LineReader::MakeRoom(size_t size)
{
    if (capacity_ - end_ >= size) return true;
    const size_t waiting = end_ - begin_;
    // Moving the waiting bytes to the front costs no more than the bytes
    // handed on since the last move, or than the growth that follows.
    if (begin_ > 0) {
        std::memmove(buffer_, buffer_ + begin_, waiting);
        scanned_ -= begin_;
        begin_ = 0;
        end_ = waiting;
        if (capacity_ - end_ >= size) return true;
    }
    const size_t wanted = std::max(capacity_ * 2, end_ + std::max(size, kReadSize));
    // realloc, not new: the C library can move a large block by remapping
    // its pages instead of copying them, so that a long line is held once.
    void* grown = std::realloc(buffer_, wanted);
    if (grown == nullptr) return false;
    buffer_ = static_cast<char*>(grown);
    capacity_ = wanted;
    return true;
}

bool LineReader::ReadMore()
{
    const size_t got = in_.Read(buffer_ + end_, capacity_ - end_, error_);
    if (!error_.empty()) return false;
    if (got == 0) ended_ = true;
    end_ += got;
    return true;
}

LineReader::Line LineReader::Head(size_t size)
{
    while (!ended_ && end_ - begin_ < size) {
        if (!MakeRoom(std::min(size - (end_ - begin_), kReadSize))) throw std::bad_alloc();
        if (!ReadMore()) return {Kind::kReadFailed, error_};
    }
    return {Kind::kLine, std::string_view(buffer_ + begin_, end_ - begin_)};
}

void LineReader::Skip(size_t size)
{
    begin_ += std::min(size, end_ - begin_);
    scanned_ = std::max(scanned_, begin_);
}

LineReader::Line LineReader::Next()
{
    bool dropping = false; // the bytes of a line too long for the memory
    for (;;) {
        if (end_ > scanned_) {
            const void* found = std::memchr(buffer_ + scanned_, '\n', end_ - scanned_);
            if (found != nullptr) {
                const size_t newline =
                    static_cast<size_t>(static_cast<const char*>(found) - buffer_);
                const std::string_view line(buffer_ + begin_, newline - begin_);
                begin_ = scanned_ = newline + 1;
                if (dropping) return {Kind::kTooLong, {}};
                return {Kind::kLine, line};
            }
            scanned_ = end_;
            if (dropping) begin_ = end_;
        }
        if (ended_) {
            if (dropping) return {Kind::kTooLong, {}};
            if (begin_ == end_) return {Kind::kEnd, {}};
            const std::string_view line(buffer_ + begin_, end_ - begin_);
            begin_ = scanned_ = end_;
            return {Kind::kLine, line};
        }
        if (!MakeRoom(kReadSize)) {
            // The line does not fit: its bytes so far go, the rest of it is
            // read and dropped in the room there is.
            if (capacity_ == 0) throw std::bad_alloc();
            dropping = true;
            begin_ = scanned_ = end_;
            MakeRoom(1); // moves nothing: the whole buffer is room now
        }
        if (!ReadMore()) return {Kind::kReadFailed, error_};
    }
}

} // namespace pivek
