#pragma once

#include <windows.h>

namespace vantix {

constexpr int widthOf(const RECT& rect) {
    return rect.right - rect.left;
}

constexpr int heightOf(const RECT& rect) {
    return rect.bottom - rect.top;
}

constexpr SIZE sizeOf(const RECT& rect) {
    return {widthOf(rect), heightOf(rect)};
}

constexpr RECT rectAt(POINT origin, SIZE size) {
    return {origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
}

// Also for a negative length, which a division would round up.
constexpr int halfRoundedDown(int length) {
    return length >> 1;
}

// The point that a mouse message carries.
constexpr POINT pointFrom(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace vantix
