#pragma once

#include <windows.h>

#include <memory>

namespace Gdiplus {
class Graphics;
class Image;
}  // namespace Gdiplus

namespace vantix {

// Where a picture goes in a rectangle: centred at its own size, or fitted keeping its proportions.
// A square picture that is fitted fills the rectangle.
RECT placeImage(SIZE image, RECT rect, bool aspectFit);

// Keeps GDI+ running while it lives, for pictures that may outlive the main window, which
// otherwise starts and stops it.
class GdiplusSession {
public:
    GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    ~GdiplusSession();

private:
    ULONG_PTR token_ = 0;
};

// Owns a picture, or none. GDI+ must be running for as long as it has one.
class ImageHolder {
public:
    ImageHolder();
    ~ImageHolder();

    void reset();
    void reset(std::unique_ptr<Gdiplus::Image> image);

    explicit operator bool() const { return image_ != nullptr; }
    SIZE size() const;
    void drawOnDc(HDC dc, const RECT& rect, bool aspectFit) const;
    void drawInRect(Gdiplus::Graphics& graphics, const RECT& rect, bool aspectFit) const;

private:
    std::unique_ptr<Gdiplus::Image> image_;
};

}  // namespace vantix
