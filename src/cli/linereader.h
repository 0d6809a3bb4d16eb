// The input taken apart into lines as it arrives, in time and memory linear
// in its length: each byte is looked at once for the line end, a line is
// handed on where it lies in the buffer, and the buffer of a long line grows
// by reallocation, which moves no bytes where the system can remap them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "bytestream.h"

namespace pivek {

class LineReader {
  public:
    explicit LineReader(ByteSource& in);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    enum class Kind {
        kLine,       // a line, in `text`
        kTooLong,    // a line longer than the memory could hold; its bytes are gone
        kEnd,        // the input has ended
        kReadFailed, // a read failed; `text` holds the reason
    };
    struct Line {
        Kind kind;
        // The line without its '\n' (a last line may have none): valid, and
        // the caller's to overwrite, until the next call of Next.
        std::string_view text;
    };

    // Reads until `size` bytes wait in the buffer or the input has ended, and
    // returns what waits there (kReadFailed with the reason when a read
    // failed).
    Line Head(size_t size);
    // Drops the first `size` bytes of what waits in the buffer.
    void Skip(size_t size);
    // The next line.
    Line Next();

  private:
    // Room for at least `size` more bytes after the data; false when the
    // memory for it could not be had.
    bool MakeRoom(size_t size);
    // Reads once into the room after the data; false when the read failed.
    bool ReadMore();

    ByteSource& in_;
    char* buffer_ = nullptr;
    size_t capacity_ = 0;
    size_t begin_ = 0;   // the first byte not yet handed on
    size_t scanned_ = 0; // no line end in [begin_, scanned_)
    size_t end_ = 0;     // the end of the data
    bool ended_ = false;
    std::string error_;
};

} // namespace pivek
