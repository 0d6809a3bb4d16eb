#include "tripstream.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tripline.h"

namespace pivek {

namespace {

constexpr size_t kReadSize = size_t{1} << 16;
// Results are handed on once this many bytes have gathered.
constexpr size_t kWriteSize = size_t{1} << 16;
// How much of the input's start tells UTF-16 text from UTF-8.
constexpr size_t kSampleSize = 64;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

constexpr std::string_view kInput = "standard input";
constexpr std::string_view kOutput = "standard output";

enum class Encoding { kUndecided, kUtf8, kUtf16 };

bool StartsAsPrefixOf(std::string_view head, std::string_view mark)
{
    return head.size() < mark.size() && mark.starts_with(head);
}

// UTF-16 text of Latin letters, digits and punctuation has a NUL in every
// other byte and none in between: at the odd places for little-endian, at
// the even places for big-endian.
bool NulInterleaved(std::string_view sample)
{
    sample = sample.substr(0, sample.size() & ~size_t{1});
    if (sample.empty()) return false;
    for (size_t zeroAt : {size_t{0}, size_t{1}}) {
        bool interleaved = true;
        for (size_t i = 0; i < sample.size() && interleaved; ++i) {
            interleaved = (sample[i] == '\0') == (i % 2 == zeroAt);
        }
        if (interleaved) return true;
    }
    return false;
}

// Decides from the input's first bytes how it is encoded, once enough of it
// has arrived: a whole first line, kSampleSize bytes or the end of the input.
Encoding EncodingOf(std::string_view head, bool ended)
{
    if (!ended && (StartsAsPrefixOf(head, kUtf8Mark) || StartsAsPrefixOf(head, kUtf16LittleMark) ||
                   StartsAsPrefixOf(head, kUtf16BigMark))) {
        return Encoding::kUndecided;
    }
    if (head.starts_with(kUtf8Mark)) return Encoding::kUtf8;
    if (head.starts_with(kUtf16LittleMark) || head.starts_with(kUtf16BigMark))
        return Encoding::kUtf16;
    // The first line, at most kSampleSize bytes of it: the same sample however
    // the input arrives.
    const size_t newline = head.find('\n');
    const size_t sampleSize =
        std::min(kSampleSize, newline == std::string_view::npos ? head.size() : newline + 1);
    if (!ended && sampleSize < kSampleSize && newline == std::string_view::npos)
        return Encoding::kUndecided;
    return NulInterleaved(head.substr(0, sampleSize)) ? Encoding::kUtf16 : Encoding::kUtf8;
}

class Converter {
  public:
    Converter(ByteSink& out, ByteSink& messages, const TripOptions& options)
        : out_(out), messages_(messages), options_(options)
    {
        results_.reserve(kWriteSize + 4096);
    }

    void Line(std::string_view line)
    {
        ++lineNumber_;
        const std::string problem = EvaluateTrip(line, options_, results_);
        if (!problem.empty()) {
            allTrips_ = false;
            Complain(messages_, std::string(kInput) + ", line " + std::to_string(lineNumber_),
                     problem);
        }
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

    bool AllTrips() const { return allTrips_; }

  private:
    ByteSink& out_;
    ByteSink& messages_;
    const TripOptions& options_;
    std::string results_;
    size_t lineNumber_ = 0;
    bool allTrips_ = true;
};

} // namespace

void Complain(ByteSink& messages, std::string_view what, std::string_view reason)
{
    std::string text(kProgramName);
    text.append(": ").append(what).append(": ").append(reason).append("\n");
    std::string ignored;
    messages.Write(text, ignored);
}

ExitStatus ConvertTrips(ByteSource& in, ByteSink& out, ByteSink& messages,
                        const TripOptions& options)
{
    Converter converter(out, messages, options);
    std::vector<char> buffer(kReadSize);
    std::string pending; // the input not yet taken apart into lines
    Encoding encoding = Encoding::kUndecided;
    for (bool ended = false; !ended;) {
        std::string error;
        const size_t got = in.Read(buffer.data(), buffer.size(), error);
        if (!error.empty()) {
            Complain(messages, kInput, error);
            return kExitReadOrWrite;
        }
        ended = got == 0;
        pending.append(buffer.data(), got);

        if (encoding == Encoding::kUndecided) {
            encoding = EncodingOf(pending, ended);
            if (encoding == Encoding::kUndecided) continue;
            if (encoding == Encoding::kUtf16) {
                Complain(messages, kInput,
                         "the input is UTF-16 text; pivek-calc reads UTF-8 (or ASCII)");
                return kExitUnusable;
            }
            if (pending.starts_with(kUtf8Mark)) pending.erase(0, kUtf8Mark.size());
        }

        const std::string_view text = pending;
        size_t begin = 0;
        for (size_t end; (end = text.find('\n', begin)) != std::string_view::npos;
             begin = end + 1) {
            converter.Line(text.substr(begin, end - begin));
            if (!converter.Flush(false)) return kExitReadOrWrite;
        }
        pending.erase(0, begin);
    }
    if (!pending.empty()) converter.Line(pending);
    if (!converter.Flush(true)) return kExitReadOrWrite;
    return converter.AllTrips() ? kExitDone : kExitNotAllTrips;
}

} // namespace pivek
