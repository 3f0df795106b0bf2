/*
 * Copies a screen area into 32-bit pixels, which can then be compared, checked for content or
 * saved as a PNG through GDI+.
 */
#include "devhost/Picture.h"

#include <objidl.h>

#include <gdiplus.h>

#include <algorithm>

#include "devhost/Await.h"
#include "framework/DeviceContext.h"
#include "framework/Geometry.h"
#include "framework/Guard.h"
#include "framework/Handles.h"

namespace vantix::devhost {
namespace {

constexpr CLSID kPngEncoder = {
    0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

// Shorter than the blink of a caret, or a dialog with one would never settle.
constexpr DWORD kSettleMs = 300;

}  // namespace

Picture Picture::capture(const RECT& area) {
    Picture picture;
    picture.width_ = widthOf(area);
    picture.height_ = heightOf(area);
    picture.pixels_.resize(picture.width_ * picture.height_);

    const ClientDC screen(nullptr);
    const UniqueMemoryDC memory(CreateCompatibleDC(screen));
    const UniqueBitmap bitmap(CreateCompatibleBitmap(screen, picture.width_, picture.height_));
    {
        // The inner scope ends the selection before GetDIBits, which requires that the bitmap is
        // not selected into a device context.
        const Selection selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, picture.width_, picture.height_, screen, area.left, area.top,
               SRCCOPY);
    }
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = picture.width_;
    // Negative for rows from the top down. An area of 100 by 50 gives -50 and 5000 pixels; at 32
    // bits the rows need no padding.
    format.bmiHeader.biHeight = -picture.height_;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    GetDIBits(screen, bitmap.get(), 0, picture.height_, picture.pixels_.data(), &format,
              DIB_RGB_COLORS);
    return picture;
}

Picture Picture::captureSettled(const RECT& area) {
    Picture picture = capture(area);
    await(L"the screen to settle", [&] {
        Sleep(kSettleMs);
        // Keeps the newest capture in picture, so the one returned is the later of two equal ones
        // taken at least kSettleMs apart.
        const Picture before = std::exchange(picture, capture(area));
        return before == picture;
    });
    return picture;
}

bool Picture::isBlank() const {
    // Looks for two unequal neighbours: 7, 7, 9 has such a pair and is not blank. One colour
    // throughout is blank, and so is an empty picture.
    return std::ranges::adjacent_find(pixels_, std::not_equal_to()) == pixels_.end();
}

void Picture::savePng(const std::wstring& path) const {
    ULONG_PTR token = 0;
    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    // Declared before the bitmap, so that the bitmap is destroyed first: GDI+ objects must be gone
    // before the shutdown.
    const ScopeExit shutDown([&] { Gdiplus::GdiplusShutdown(token); });

    // GDI+ wants a writable buffer and does not copy it, so this copy has to outlive the bitmap.
    std::vector<std::uint32_t> pixels = pixels_;
    Gdiplus::Bitmap bitmap(width_, height_, width_ * 4, PixelFormat32bppRGB,
                           reinterpret_cast<BYTE*>(pixels.data()));
    if (bitmap.Save(path.c_str(), &kPngEncoder, nullptr) != Gdiplus::Ok)
        throw std::runtime_error("Cannot write " + toUtf8(path));
}

}  // namespace vantix::devhost
