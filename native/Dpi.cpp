#include "native/Dpi.h"

#include "framework/DeviceContext.h"

namespace vantix {

Dpi screenDpi() {
    static const Dpi dpi = [] {
        const ClientDC screen(nullptr);
        const Dpi read{GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
        return read.x > 0 && read.y > 0 ? read : Dpi();
    }();
    return dpi;
}

void setWindowPosScaled(HWND window, int x, int y, int width, int height, UINT flags,
                        unsigned noScale) {
    const WindowPos pos = scaledWindowPos(screenDpi(), {x, y, width, height}, noScale);
    SetWindowPos(window, nullptr, pos.x, pos.y, pos.width, pos.height, flags);
}

WindowPos scaledWindowPos(const Dpi& dpi, const WindowPos& pos, unsigned noScale) {
    return {noScale & kNoScaleX ? pos.x : dpi.scaleX(pos.x),
            noScale & kNoScaleY ? pos.y : dpi.scaleY(pos.y),
            noScale & kNoScaleWidth ? pos.width : dpi.scaleX(pos.width),
            noScale & kNoScaleHeight ? pos.height : dpi.scaleY(pos.height)};
}

}  // namespace vantix
