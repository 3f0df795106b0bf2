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
    const Dpi dpi = screenDpi();
    SetWindowPos(window, nullptr, noScale & kNoScaleX ? x : dpi.scaleX(x),
                 noScale & kNoScaleY ? y : dpi.scaleY(y),
                 noScale & kNoScaleWidth ? width : dpi.scaleX(width),
                 noScale & kNoScaleHeight ? height : dpi.scaleY(height), flags);
}

}  // namespace vantix
