// The screen's resolution, read once for the process. Sizes in the code are given at 96 dpi.
#pragma once

#include <windows.h>

namespace vantix {

struct Dpi {
    int x = USER_DEFAULT_SCREEN_DPI;
    int y = USER_DEFAULT_SCREEN_DPI;

    // Rounded to the nearest pixel.
    int scaleX(int value) const { return MulDiv(value, x, USER_DEFAULT_SCREEN_DPI); }
    int scaleY(int value) const { return MulDiv(value, y, USER_DEFAULT_SCREEN_DPI); }
    SIZE size(int width, int height) const { return {scaleX(width), scaleY(height)}; }
    POINT point(int left, int top) const { return {scaleX(left), scaleY(top)}; }

    float factorX() const { return static_cast<float>(x) / USER_DEFAULT_SCREEN_DPI; }
    float factorY() const { return static_cast<float>(y) / USER_DEFAULT_SCREEN_DPI; }

    bool isHigh() const { return x > USER_DEFAULT_SCREEN_DPI || y > USER_DEFAULT_SCREEN_DPI; }
};

Dpi screenDpi();

inline int cachedDpiX() {
    return screenDpi().x;
}

inline int cachedDpiY() {
    return screenDpi().y;
}

inline bool isHighDpi() {
    return screenDpi().isHigh();
}

// The values that setWindowPosScaled takes as pixels.
enum NoScale : unsigned { kNoScaleX = 1, kNoScaleY = 2, kNoScaleWidth = 4, kNoScaleHeight = 8 };

void setWindowPosScaled(HWND window, int x, int y, int width, int height, UINT flags,
                        unsigned noScale = 0);

struct WindowPos {
    int x;
    int y;
    int width;
    int height;
};

// What setWindowPosScaled passes on at that resolution.
WindowPos scaledWindowPos(const Dpi& dpi, const WindowPos& pos, unsigned noScale);

}  // namespace vantix
