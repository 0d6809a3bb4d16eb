/*
 * Finds a font by trial: a candidate is created, selected into a memory device context to see what
 * the system really supplied, and kept or deleted. The one font returned is the caller's to
 * delete.
 */
#include "windowfont.h"

#include <algorithm>

namespace pivek::win32window {

namespace {

HFONT CreateFace(const FontStyle& font, const wchar_t* face)
{
    // A negative height asks for the character height, not the cell's; at least 1, since 0 would
    // mean a default height.
    return CreateFontW(-std::max(font.pixelHeight, 1), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
                       FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
}

// What the system made of a font: the face it chose, its character height
// and whether it is scalable.
struct ObtainedFont {
    std::wstring face;
    int characterHeight;
    bool scalable;
};

ObtainedFont Obtained(HFONT font)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    // A font still selected into a device context must not be deleted, and the caller may delete
    // this one next.
    SelectObject(dc, old);
    DeleteDC(dc);
    // Cell height 16 with internal leading 3 gives 13, comparable with the height requested.
    return {face, int(metrics.tmHeight - metrics.tmInternalLeading),
            (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0};
}

} // namespace

HFONT CreateWindowFont(const FontStyle& font)
{
    const int height = std::max(font.pixelHeight, 1);
    const HFONT bitmap = CreateFace(font, kWindowFace);
    const ObtainedFont got = Obtained(bitmap);
    // GDI substitutes a near match instead of failing, so face and height are both checked.
    if (got.face == kWindowFace && got.characterHeight == height) return bitmap;
    for (const wchar_t* face : kFallbackFaces) {
        const HFONT scalable = CreateFace(font, face);
        const ObtainedFont fallback = Obtained(scalable);
        if (fallback.face == face && fallback.scalable) {
            // Kept until now as the last resort.
            DeleteObject(bitmap);
            return scalable;
        }
        DeleteObject(scalable);
    }
    // No scalable face: the nearest height of the window's face.
    return bitmap;
}

} // namespace pivek::win32window
