// A bitmap of 32-bit pixels in a memory device context, to draw into and read
// back: what a drawing of text covers, pixel by pixel.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace pivek::win32window {

class Canvas {
  public:
    // Compatible with `like` (the screen when null).
    Canvas(int width, int height, HDC like = nullptr)
        : width_(std::max(width, 1)), height_(std::max(height, 1))
    {
        const HDC screen = like != nullptr ? nullptr : GetDC(nullptr);
        dc_ = CreateCompatibleDC(like != nullptr ? like : screen);
        if (screen != nullptr) ReleaseDC(nullptr, screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
    }
    ~Canvas()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return dc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // A pixel as 0xRRGGBB, once what was drawn has arrived.
    uint32_t At(int x, int y) const { return Pixel(Drawn(), x, y); }
    // All pixels, row by row from the top, once what was drawn so far has
    // arrived; null when the bitmap could not be made. Valid until the next
    // drawing.
    const uint32_t* Drawn() const
    {
        GdiFlush();
        return static_cast<const uint32_t*>(bits_);
    }
    // A pixel of `Drawn()` as 0xRRGGBB.
    uint32_t Pixel(const uint32_t* drawn, int x, int y) const
    {
        if (drawn == nullptr) return 0;
        return drawn[size_t(y) * size_t(width_) + size_t(x)] & 0xFFFFFF;
    }
    // Fills the whole canvas with white.
    void Clear() const
    {
        const RECT all{0, 0, width_, height_};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }

  private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    void* bits_ = nullptr;
    HGDIOBJ old_;
};

} // namespace pivek::win32window
