#include "native/controls/CStaticImageCtrl.h"

#include <objidl.h>

#include <gdiplus.h>

#include "framework/Geometry.h"
#include "native/ResourceHelper.h"
#include "native/controls/CMemDC2.h"

namespace vantix {

bool CStaticImageCtrl::setImage(UINT id, UINT highDpiId, const wchar_t* type) {
    image_.reset(loadImageResource(id, highDpiId, type));
    fitToImage();
    return static_cast<bool>(image_);
}

void CStaticImageCtrl::fitToImage() {
    if (image_ && !aspectFit_) {
        const RECT bounds = rectInParent();
        setBounds(rectAt({bounds.left, bounds.top}, image_.size()));
    }
    resetImage();
}

LRESULT CStaticImageCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        const PaintDC dc(handle());
        image_.drawOnDc(CMemDC2(dc, clientRect()), clientRect(), aspectFit_);
        return 0;
    }
    case WM_NCHITTEST:
        if (style() & SS_NOTIFY)
            return HTCLIENT;
        break;
    case WM_SETCURSOR:
        if (style() & SS_NOTIFY) {
            SetCursor(handCursor());
            return TRUE;
        }
        break;
    case WM_ENABLE:
    case WM_UPDATEUISTATE:  // the window's own procedure paints over the picture at once
        resetImage();
        break;
    }
    return Window::WindowProc(message, wParam, lParam);
}

}  // namespace vantix
