// Byte streams on strings, for tests and fuzzers: an input that can be read
// in small pieces and fail after a given number of bytes, and an output that
// fails once a given number of bytes has been written, like a full disk.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "bytestream.h"

namespace pivek {

class MemorySource : public ByteSource {
  public:
    static constexpr size_t kNever = std::numeric_limits<size_t>::max();

    // Delivers `bytes` at most `piece` bytes per read. After `failAt` bytes
    // the next read fails with `failure` instead (kNever: the input ends
    // normally).
    explicit MemorySource(std::string_view bytes, size_t piece = kNever, size_t failAt = kNever,
                          std::string failure = "Input/output error")
        : bytes_(bytes), piece_(std::max<size_t>(piece, 1)), failAt_(failAt),
          failure_(std::move(failure))
    {
    }

    size_t Read(char* buffer, size_t size, std::string& error) override
    {
        if (position_ >= failAt_) {
            error = failure_;
            return 0;
        }
        const size_t limit = std::min(failAt_, bytes_.size());
        const size_t count = std::min({size, piece_, limit - std::min(limit, position_)});
        std::copy_n(bytes_.data() + position_, count, buffer);
        position_ += count;
        return count;
    }

  private:
    std::string_view bytes_;
    size_t piece_;
    size_t failAt_;
    std::string failure_;
    size_t position_ = 0;
};

class MemorySink : public ByteSink {
  public:
    static constexpr size_t kUnlimited = std::numeric_limits<size_t>::max();

    // Takes up to `capacity` bytes; a write beyond them stores what fits and
    // fails with `failure`.
    explicit MemorySink(size_t capacity = kUnlimited,
                        std::string failure = "No space left on device")
        : capacity_(capacity), failure_(std::move(failure))
    {
    }

    bool Write(std::string_view bytes, std::string& error) override
    {
        const size_t room = capacity_ - bytes_.size();
        if (bytes.size() <= room) {
            bytes_.append(bytes);
            return true;
        }
        bytes_.append(bytes.substr(0, room));
        error = failure_;
        return false;
    }

    const std::string& Bytes() const { return bytes_; }

  private:
    size_t capacity_;
    std::string failure_;
    std::string bytes_;
};

} // namespace pivek
