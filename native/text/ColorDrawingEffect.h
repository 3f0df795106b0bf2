#pragma once

#include "native/text/ComObject.h"

namespace vantix {

struct IColorDrawingEffect : IUnknown {
    virtual COLORREF STDMETHODCALLTYPE getColor() const = 0;
    virtual void STDMETHODCALLTYPE setColor(COLORREF color) = 0;
};

}  // namespace vantix

__CRT_UUID_DECL(vantix::IColorDrawingEffect, 0x6C07E470, 0x2F96, 0x11DE, 0x8C, 0x30, 0x08, 0x00,
                0x20, 0x0C, 0x9A, 0x66)

namespace vantix {

// Carries the colour of a range through a text layout to the renderer.
class ColorDrawingEffect final : public ComObject<IColorDrawingEffect> {
public:
    explicit ColorDrawingEffect(COLORREF color) : color_(color) {}

    COLORREF STDMETHODCALLTYPE getColor() const override { return color_; }
    // Seen by the layouts that hold the effect when they are drawn next.
    void STDMETHODCALLTYPE setColor(COLORREF color) override { color_ = color; }

private:
    COLORREF color_;
};

}  // namespace vantix
