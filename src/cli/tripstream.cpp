#include "tripstream.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>

#include "linereader.h"
#include "utilstr.h"

namespace pivek {

namespace {

// Results are handed on once this many bytes have gathered.
constexpr size_t kWriteSize = size_t{1} << 16;
// The input's first block, from which its encoding is decided: the same
// however the input arrives.
constexpr size_t kSampleSize = size_t{1} << 16;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";
constexpr std::string_view kUtf32LittleMark("\xFF\xFE\0\0", 4);
constexpr std::string_view kUtf32BigMark("\0\0\xFE\xFF", 4);

constexpr std::string_view kInput = "standard input";
constexpr std::string_view kOutput = "standard output";

enum class Encoding { kUtf8, kUtf16, kUtf32 };

// Whether `text` is UTF-8, but for a sequence cut short at its end.
bool IsUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = Utf8SequenceLength(lead);
        if (length == 0) return false;
        for (size_t k = 1; k < length; ++k) {
            if (i + k == text.size()) return true;
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

// The encoding of the input from its first block. UTF-8 text of trips has no
// NUL byte, or a stray one inside a text; UTF-16 puts a NUL beside every
// Latin character (a lone NUL between other bytes), UTF-32 two or three. The
// block is wide text when a quarter of its bytes are NUL, or when it holds a
// NUL and is not UTF-8 (UTF-16 of other characters); of wide text, UTF-32
// when most of its NULs stand beside another NUL.
Encoding EncodingOf(std::string_view sample)
{
    if (sample.starts_with(kUtf32LittleMark) || sample.starts_with(kUtf32BigMark))
        return Encoding::kUtf32;
    if (sample.starts_with(kUtf8Mark)) return Encoding::kUtf8;
    if (sample.starts_with(kUtf16LittleMark) || sample.starts_with(kUtf16BigMark))
        return Encoding::kUtf16;
    size_t nuls = 0;
    size_t paired = 0;
    for (size_t i = 0; i < sample.size(); ++i) {
        if (sample[i] != '\0') continue;
        ++nuls;
        if ((i > 0 && sample[i - 1] == '\0') || (i + 1 < sample.size() && sample[i + 1] == '\0'))
            ++paired;
    }
    if (nuls == 0 || (4 * nuls < sample.size() && IsUtf8(sample))) return Encoding::kUtf8;
    return 2 * paired > nuls ? Encoding::kUtf32 : Encoding::kUtf16;
}

// The error text of an exception that a line's answer threw.
std::string ErrorOf(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return "out of memory";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}

class Converter {
  public:
    Converter(ByteSink& out, ByteSink& messages, LineAnswerer& answerer)
        : out_(out), messages_(messages), answerer_(answerer)
    {
        results_.reserve(kWriteSize + 4096);
    }

    void Line(std::string_view line)
    {
        ++lineNumber_;
        const size_t before = results_.size();
        std::exception_ptr failure;
        try {
            const std::string problem = answerer_.Answer(line, results_);
            if (!problem.empty()) {
                allTrips_ = false;
                Complain(messages_, Where(), problem);
            }
            return;
        } catch (...) {
            failure = std::current_exception();
        }
        results_.resize(before);
        Failed(ErrorOf(failure));
    }

    // A line longer than the memory holds, whose bytes are gone.
    void TooLong()
    {
        ++lineNumber_;
        Failed("out of memory: the line is longer than the memory holds");
    }

    // Hands the gathered results on; `force` even a small remainder.
    bool Flush(bool force)
    {
        if (results_.empty() || (!force && results_.size() < kWriteSize)) return true;
        std::string error;
        const bool written = out_.Write(results_, error);
        results_.clear();
        if (!written) Complain(messages_, kOutput, error);
        return written;
    }

    ExitStatus Status() const
    {
        if (anyFailed_) return kExitLineFailed;
        return allTrips_ ? kExitDone : kExitNotAllTrips;
    }

  private:
    // The current line is one on which the program failed: its answer holds
    // `error`.
    void Failed(std::string_view error)
    {
        anyFailed_ = true;
        answerer_.AnswerFailure(error, results_);
        Complain(messages_, Where(), error);
    }

    std::string Where() const
    {
        return std::string(kInput) + ", line " + std::to_string(lineNumber_);
    }

    ByteSink& out_;
    ByteSink& messages_;
    LineAnswerer& answerer_;
    std::string results_;
    size_t lineNumber_ = 0;
    bool allTrips_ = true;
    bool anyFailed_ = false;
};

ExitStatus Convert(LineReader& lines, Converter& converter, ByteSink& messages)
{
    const LineReader::Line head = lines.Head(kSampleSize);
    if (head.kind == LineReader::Kind::kReadFailed) {
        Complain(messages, kInput, head.text);
        return kExitReadOrWrite;
    }
    switch (EncodingOf(head.text.substr(0, kSampleSize))) {
    case Encoding::kUtf16:
        Complain(messages, kInput, "the input is UTF-16 text; pivek-calc reads UTF-8 (or ASCII)");
        return kExitUnusable;
    case Encoding::kUtf32:
        Complain(messages, kInput, "the input is UTF-32 text; pivek-calc reads UTF-8 (or ASCII)");
        return kExitUnusable;
    case Encoding::kUtf8:
        if (head.text.starts_with(kUtf8Mark)) lines.Skip(kUtf8Mark.size());
        break;
    }
    for (;;) {
        const LineReader::Line line = lines.Next();
        switch (line.kind) {
        case LineReader::Kind::kReadFailed:
            Complain(messages, kInput, line.text);
            return kExitReadOrWrite;
        case LineReader::Kind::kEnd:
            if (!converter.Flush(true)) return kExitReadOrWrite;
            return converter.Status();
        case LineReader::Kind::kTooLong:
            converter.TooLong();
            break;
        case LineReader::Kind::kLine:
            converter.Line(line.text);
            break;
        }
        if (!converter.Flush(false)) return kExitReadOrWrite;
    }
}

} // namespace

void Complain(ByteSink& messages, std::string_view what, std::string_view reason)
{
    std::string text(kProgramName);
    text.append(": ").append(what).append(": ").append(reason).append("\n");
    std::string ignored;
    messages.Write(text, ignored);
}

ExitStatus ConvertTrips(ByteSource& in, ByteSink& out, ByteSink& messages, LineAnswerer& answerer)
{
    Converter converter(out, messages, answerer);
    try {
        LineReader lines(in);
        return Convert(lines, converter, messages);
    } catch (...) {
        // Out of memory outside any line's answer: what was calculated is
        // written, and the run ends.
        const std::string error = ErrorOf(std::current_exception());
        Complain(messages, kInput, error);
        if (!converter.Flush(true)) return kExitReadOrWrite;
        return kExitLineFailed;
    }
}

ExitStatus ConvertTrips(ByteSource& in, ByteSink& out, ByteSink& messages,
                        const TripOptions& options)
{
    TripAnswerer answerer(options);
    return ConvertTrips(in, out, messages, answerer);
}

} // namespace pivek
