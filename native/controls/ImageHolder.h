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
