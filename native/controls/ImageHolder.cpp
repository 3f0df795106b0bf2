#include "native/controls/ImageHolder.h"

#include <objidl.h>

#include <gdiplus.h>

#include <algorithm>

#include "framework/Geometry.h"

namespace vantix {

RECT placeImage(SIZE image, RECT rect, bool aspectFit) {
    const SIZE room{widthOf(rect) > 0 ? widthOf(rect) : image.cx,
                    heightOf(rect) > 0 ? heightOf(rect) : image.cy};
    SIZE size = image;
    if (aspectFit) {
        size = room;
        if (image.cx != image.cy) {
            size.cx = std::min<LONG>(room.cx, MulDiv(image.cx, room.cy, image.cy));
            size.cy = std::min<LONG>(room.cy, MulDiv(image.cy, room.cx, image.cx));
        }
    }
    return rectAt({std::max(0L, rect.left + halfRoundedDown(room.cx - size.cx)),
                   std::max(0L, rect.top + halfRoundedDown(room.cy - size.cy))},
                  size);
}

GdiplusSession::GdiplusSession() {
    const Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok)
        token_ = 0;
}

GdiplusSession::~GdiplusSession() {
    if (token_)
        Gdiplus::GdiplusShutdown(token_);
}

ImageHolder::ImageHolder() = default;
ImageHolder::~ImageHolder() = default;

void ImageHolder::reset() {
    image_.reset();
}

void ImageHolder::reset(std::unique_ptr<Gdiplus::Image> image) {
    image_ = std::move(image);
}

SIZE ImageHolder::size() const {
    if (!image_)
        return {};
    return {static_cast<LONG>(image_->GetWidth()), static_cast<LONG>(image_->GetHeight())};
}

void ImageHolder::drawOnDc(HDC dc, const RECT& rect, bool aspectFit) const {
    if (!image_)
        return;
    Gdiplus::Graphics graphics(dc);
    drawInRect(graphics, rect, aspectFit);
}

void ImageHolder::drawInRect(Gdiplus::Graphics& graphics, const RECT& rect, bool aspectFit) const {
    if (!image_)
        return;
    const SIZE whole = size();
    const RECT place = placeImage(whole, rect, aspectFit);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.DrawImage(image_.get(),
                       Gdiplus::Rect(place.left, place.top, widthOf(place), heightOf(place)), 0, 0,
                       whole.cx, whole.cy, Gdiplus::UnitPixel);
}

}  // namespace vantix
