#pragma once

#include <windows.h>

#include <algorithm>
#include <array>
#include <span>

#include "framework/DeviceContext.h"
#include "framework/Geometry.h"
#include "framework/Handles.h"

namespace vantix::test {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Left, top, right and bottom, in a form that a test can compare and print.
inline std::array<LONG, 4> edges(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// A bitmap to draw on, white at first, whose pixels can be examined.
class Canvas {
public:
    explicit Canvas(SIZE size) : size_(size) { fillSolidRect(*this, rect(), kWhite); }

    // What a window shows, once it has painted itself.
    explicit Canvas(HWND window) : Canvas(clientSize(window)) {
        RedrawWindow(GetParent(window), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        BitBlt(*this, 0, 0, size_.cx, size_.cy, ClientDC(window), 0, 0, SRCCOPY);
    }

    operator HDC() const { return dc_.get(); }
    RECT rect() const { return rectAt({}, size_); }

    COLORREF at(int x, int y) const {
        GdiFlush();
        const RGBQUAD pixel = pixels_[y * size_.cx + x];
        return RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
    }

    RECT boundsOf(COLORREF color) const {
        return bounds([=](COLORREF pixel) { return pixel == color; });
    }
    RECT ink(COLORREF background = kWhite) const {
        return bounds([=](COLORREF pixel) { return pixel != background; });
    }

    bool operator==(const Canvas& other) const {
        GdiFlush();
        return std::ranges::equal(bytes(), other.bytes());
    }

private:
    static SIZE clientSize(HWND window) {
        RECT client{};
        GetClientRect(window, &client);
        return sizeOf(client);
    }

    std::span<const std::byte> bytes() const {
        return std::as_bytes(std::span(pixels_, size_.cx * size_.cy));
    }

    template <class Matches>
    RECT bounds(Matches matches) const {
        RECT found{};
        for (int y = 0; y < size_.cy; ++y) {
            for (int x = 0; x < size_.cx; ++x) {
                if (const RECT pixel = rectAt({x, y}, {1, 1}); matches(at(x, y)))
                    UnionRect(&found, &found, &pixel);
            }
        }
        return found;
    }

    UniqueBitmap createBitmap() {
        BITMAPINFO format{};
        format.bmiHeader = {
            sizeof format.bmiHeader, size_.cx, -size_.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        return UniqueBitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS,
                                             reinterpret_cast<void**>(&pixels_), nullptr, 0));
    }

    SIZE size_;
    RGBQUAD* pixels_ = nullptr;
    UniqueBitmap bitmap_ = createBitmap();
    UniqueMemoryDC dc_{CreateCompatibleDC(nullptr)};
    Selection selection_{dc_.get(), bitmap_.get()};
};

}  // namespace vantix::test
