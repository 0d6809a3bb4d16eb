// Where pivek-calc reads its trips from and writes its results and messages
// to: standard input, output and error on a real system (consoleplatform.h),
// strings in tests and fuzzers (memorystreams.h). Every read and write says
// whether it worked, and why not.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pivek {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Reads up to `size` bytes into `buffer` and returns how many it read;
    // 0 at the end of the input. A failed read returns 0 and puts the reason
    // into `error` (e.g. "Is a directory").
    virtual size_t Read(char* buffer, size_t size, std::string& error) = 0;
};

class ByteSink {
  public:
    virtual ~ByteSink() = default;
    // Writes all of `bytes`. A failed write returns false and puts the reason
    // into `error` (e.g. "No space left on device"); some of the bytes may
    // have been written.
    virtual bool Write(std::string_view bytes, std::string& error) = 0;
};

} // namespace pivek
