#include "labeltext.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <unordered_map>
#include <utility>

#include "canvas.h"

namespace pivek::win32window {

namespace {

// The most characters that are drawn in one run of text: a line of thousands
// of characters (absurd inputs give them) in one run loses its end on some
// systems.
constexpr size_t kPiece = 200;
// How far a piece's ink may reach beyond its last character's end.
constexpr int kInkReach = 32;

// How far right of where it starts the ink of a character reaches, drawn in
// the font selected in `dc`; 0 for one without ink.
int MeasureInkRight(HDC dc, HFONT font, std::wstring_view character)
{
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE size{};
    GetTextExtentPoint32W(dc, character.data(), int(character.size()), &size);
    // Room on both sides for ink beyond the character's cell.
    const int margin = int(metrics.tmHeight);
    const Canvas canvas(int(size.cx) + 2 * margin, int(metrics.tmHeight), dc);
    canvas.Clear();
    const HGDIOBJ old = SelectObject(canvas.Dc(), font);
    SetBkMode(canvas.Dc(), TRANSPARENT);
    SetTextColor(canvas.Dc(), RGB(0, 0, 0));
    SetTextAlign(canvas.Dc(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
    ExtTextOutW(canvas.Dc(), margin, 0, 0, nullptr, character.data(), UINT(character.size()),
                nullptr);
    SelectObject(canvas.Dc(), old);
    const uint32_t* drawn = canvas.Drawn();
    for (int x = canvas.Width() - 1; x >= 0; --x) {
        for (int y = 0; y < canvas.Height(); ++y) {
            if (canvas.Pixel(drawn, x, y) != 0xFFFFFF) return x + 1 - margin;
        }
    }
    return 0;
}

// A font as it was asked for (its height in pixels included) followed by a
// character: what the ink of a drawing depends on.
std::wstring InkKey(HFONT font, std::wstring_view character)
{
    LOGFONTW logical{};
    if (GetObjectW(font, sizeof logical, &logical) != int(sizeof logical)) return {};
    // Only the name counts, not what follows it in the field.
    const size_t nameLength = wcsnlen(logical.lfFaceName, LF_FACESIZE);
    std::fill(logical.lfFaceName + nameLength, logical.lfFaceName + LF_FACESIZE, L'\0');
    static_assert(sizeof logical % sizeof(wchar_t) == 0);
    std::wstring key(reinterpret_cast<const wchar_t*>(&logical), sizeof logical / sizeof(wchar_t));
    key.append(character);
    return key;
}

// The ink of a character is measured by drawing it, once per font and
// character: labels are measured whenever their font, place or text changes.
std::unordered_map<std::wstring, int>& MeasuredInk()
{
    static std::unordered_map<std::wstring, int> measured;
    return measured;
}

int InkRight(HDC dc, std::wstring_view character)
{
    // A bound on what is kept: absurd inputs end labels with many characters.
    constexpr size_t kMostKept = 4096;
    auto& measured = MeasuredInk();
    const HFONT font = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
    std::wstring key = InkKey(font, character);
    if (key.empty()) return MeasureInkRight(dc, font, character);
    if (const auto found = measured.find(key); found != measured.end()) return found->second;
    const int right = MeasureInkRight(dc, font, character);
    if (measured.size() >= kMostKept) measured.clear();
    measured.emplace(std::move(key), right);
    return right;
}

} // namespace

void LabelText::ForgetInk()
{
    MeasuredInk().clear();
}

LabelText::LabelText(HDC dc, std::wstring_view text) : dc_(dc), text_(text), ends_(text.size())
{
    if (text.empty()) return;
    INT fitting = 0;
    SIZE size{};
    GetTextExtentExPointW(dc, text.data(), int(text.size()), 0, &fitting, ends_.data(), &size);
    advances_.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) advances_[i] = ends_[i] - (i == 0 ? 0 : ends_[i - 1]);
}

int LabelText::Width() const
{
    if (text_.empty()) return 0;
    // The last character, whole: a character beyond the basic plane is two.
    size_t last = text_.size() - 1;
    if (last > 0 && IS_LOW_SURROGATE(text_[last]) && IS_HIGH_SURROGATE(text_[last - 1])) --last;
    const int start = last == 0 ? 0 : ends_[last - 1];
    return std::max(ends_.back(), start + InkRight(dc_, text_.substr(last)));
}

void LabelText::Draw(HDC dc, int left, int right) const
{
    for (size_t start = 0; start < text_.size();) {
        size_t count = std::min(kPiece, text_.size() - start);
        // A character beyond the basic plane stays in one piece.
        if (start + count < text_.size() && IS_HIGH_SURROGATE(text_[start + count - 1])) --count;
        const int x = start == 0 ? 0 : ends_[start - 1];
        if (x >= right) break;
        if (ends_[start + count - 1] + kInkReach > left) {
            ExtTextOutW(dc, x, 0, 0, nullptr, text_.data() + start, UINT(count),
                        advances_.data() + start);
        }
        start += count;
    }
}

} // namespace pivek::win32window
