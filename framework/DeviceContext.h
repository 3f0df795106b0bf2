// Device contexts that are borrowed, and changes to them that are undone, for one scope.
#pragma once

#include <windows.h>

namespace vantix {

// The device context of a window's client area; of the screen for a null window.
class ClientDC {
public:
    explicit ClientDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ClientDC(const ClientDC&) = delete;
    ClientDC& operator=(const ClientDC&) = delete;
    ~ClientDC() { ReleaseDC(window_, dc_); }

    operator HDC() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// The device context of a WM_PAINT.
class PaintDC {
public:
    explicit PaintDC(HWND window) : window_(window) { BeginPaint(window, &paint_); }
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    ~PaintDC() { EndPaint(window_, &paint_); }

    operator HDC() const { return paint_.hdc; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
};

// Keeps a font, pen, brush or bitmap selected.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() { SelectObject(dc_, previous_); }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

void fillSolidRect(HDC dc, const RECT& rect, COLORREF color);

// The description of a font; all zero for a null one.
LOGFONTW logFontOf(HFONT font);

}  // namespace vantix
