/*
 * Turns numbers into texts and trips into lines. Text, Exact, Step and WithComma prepare single
 * boxes; TripWriter joins them and collects lines in memory until a block is full. A short write
 * is remembered, so later calls of Flush report it too.
 */
#include "trip.h"

#include <cmath>
#include <cstdlib>

namespace pivek::tripgen {

Trip StartTexts()
{
    Trip trip;
    for (EditId id : kAllEdits) trip[Box(id)] = std::string(InitialEditText(id));
    return trip;
}

void TripWriter::Line(const Trip& trip)
{
    for (size_t i = 0; i < trip.size(); ++i) {
        if (i > 0) out_ += '\t';
        out_ += trip[i];
    }
    out_ += '\n';
    if (out_.size() >= (1 << 16)) Flush();
}

void TripWriter::Raw(std::string_view line)
{
    out_.append(line);
    out_ += '\n';
    if (out_.size() >= (1 << 16)) Flush();
}

bool TripWriter::Flush()
{
    if (!out_.empty() && std::fwrite(out_.data(), 1, out_.size(), stdout) != out_.size()) {
        failed_ = true;
    }
    out_.clear();
    return !failed_ && std::fflush(stdout) == 0;
}

std::string Text(long double v, int digits)
{
    char buffer[128];
    // `n` becomes the length of the string, so `digits` must keep the text shorter than the
    // buffer.
    const int n = std::snprintf(buffer, sizeof buffer, "%.*Lg", digits, v);
    return std::string(buffer, static_cast<size_t>(n));
}

std::string Exact(long double v)
{
    // A 64-bit significand needs 21 decimal digits to be recovered exactly.
    return Text(v, 21);
}

std::string WithComma(std::string text)
{
    const size_t point = text.find('.');
    if (point != std::string::npos) text[point] = ',';
    return text;
}

long double Step(long double v, int ulps)
{
    const long double towards = ulps < 0 ? -HUGE_VALL : HUGE_VALL;
    // Each step goes to the adjacent value, so the step size changes on crossing a power of two.
    for (int i = 0; i < std::abs(ulps); ++i) v = std::nextafter(v, towards);
    return v;
}

void AppendFixed(std::string& out, double v, int decimals, bool comma)
{
    char buffer[48];
    const int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    for (int i = 0; i < n; ++i) {
        if (buffer[i] == '.' && comma) buffer[i] = ',';
    }
    out.append(buffer, static_cast<size_t>(n));
}

} // namespace pivek::tripgen
