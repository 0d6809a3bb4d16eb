/*
 * Works out titles, messages, activation, scaling, label geometry, colours and tab stops as plain
 * values, without calling a window system; lower-casing is handed in by the caller. ActivationRule
 * keeps state between calls: the focused form and the forms activated so far. LayoutScale holds a
 * ratio that is settled when it is built.
 */
#include "toolkitrules.h"

#include <algorithm>
#include <cmath>

#include "utilstr.h"

namespace pivek {

std::string TitleFromFileName(std::string_view programFile,
                              const std::function<std::string(std::string_view)>& lowerCase)
{
#ifdef _WIN32
    const size_t folderEnd = programFile.find_last_of("/\\");
#else
    const size_t folderEnd = programFile.find_last_of('/');
#endif
    std::string_view name =
        folderEnd == std::string_view::npos ? programFile : programFile.substr(folderEnd + 1);
    // Cuts at the first dot, not the last: "pivek.new.exe" gives "pivek", and a name that starts
    // with a dot gives an empty title.
    name = name.substr(0, name.find('.'));
    if (name.empty()) return {};
    // The first letter keeps its case: one character of UTF-8, one to four
    // bytes (a byte that cannot begin one counts as a character).
    const size_t lead = Utf8SequenceLength(static_cast<unsigned char>(name.front()));
    // The limit to the name's size covers a sequence cut off at its end.
    const size_t first = std::min(lead == 0 ? 1 : lead, name.size());
    return std::string(name.substr(0, first)) + lowerCase(name.substr(first));
}

std::string ErrorBoxMessage(std::string_view message)
{
    std::string text(message);
    if (!text.ends_with('.')) text += '.';
    return text;
}

ActivationRule::Outcome ActivationRule::ReceivedFocus(const void* form)
{
    // Focus reports for forms A, A, B, A give First, None, First, Again.
    if (focused_ == form) return Outcome::None;
    focused_ = form;
    if (std::find(activated_.begin(), activated_.end(), form) != activated_.end()) {
        return Outcome::Again;
    }
    activated_.push_back(form);
    return Outcome::First;
}

void ActivationRule::Forget(const void* form)
{
    if (focused_ == form) focused_ = nullptr;
    std::erase(activated_, form);
}

FontStyle LayoutScale::ScreenFont(const FontStyle& designFont, double densityRatio)
{
    return {static_cast<int>(std::lround(designFont.pixelHeight * densityRatio)), designFont.bold};
}

LayoutScale::LayoutScale(double densityRatio, int designHeight, int screenHeight)
{
    // At a density other than 1.0, heights of 13 and 20 give the ratio 20/13, so Scale(100)
    // returns lround(153.8) = 154.
    if (densityRatio != 1.0 && designHeight > 0) ratio_ = double(screenHeight) / designHeight;
}

int LayoutScale::Scale(int designPixels) const
{
    return static_cast<int>(std::lround(designPixels * ratio_));
}

FontStyle LayoutScale::Scale(const FontStyle& designFont) const
{
    return {Scale(designFont.pixelHeight), designFont.bold};
}

Rect FitLabelBounds(const Rect& placed, TextAlignment alignment, TextExtent extent)
{
    // Right-aligned at left 100 with width 50, an extent 30 wide gives left 120: the right edge
    // stays at 150.
    const int left =
        alignment == TextAlignment::Right ? placed.left + placed.width - extent.width : placed.left;
    return {left, placed.top, extent.width, extent.height};
}

std::string_view MeasuredText(std::string_view text)
{
    return text.empty() ? " " : text;
}

namespace {

// A channel of sRGB (0..255) as linear light.
double LinearChannel(uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(Rgb colour)
{
    return 0.2126 * LinearChannel(colour.red) + 0.7152 * LinearChannel(colour.green) +
           0.0722 * LinearChannel(colour.blue);
}

double ContrastRatio(Rgb a, Rgb b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb TextColourOn(Rgb background)
{
    // On pure red (luminance 0.2126) black reaches about 5.25 and white about 4.0, so black is
    // chosen; a tie goes to black too.
    return ContrastRatio(kBlack, background) >= ContrastRatio(kWhite, background) ? kBlack : kWhite;
}

AreaSize ControlsArea(const std::vector<Rect>& bounds)
{
    AreaSize area{0, 0};
    for (const Rect& r : bounds) {
        area.width = std::max(area.width, r.left + r.width);
        area.height = std::max(area.height, r.top + r.height);
    }
    return area;
}

size_t NextTabStop(size_t at, size_t count, bool backwards)
{
    // Adding count before subtracting keeps the unsigned value from wrapping: box 0 of 5 goes back
    // to (0 + 5 - 1) % 5 = 4. count must not be 0.
    return backwards ? (at + count - 1) % count : (at + 1) % count;
}

bool TabGoesRound(size_t at, size_t count, bool backwards)
{
    return backwards ? at == 0 : at + 1 == count;
}

} // namespace pivek
