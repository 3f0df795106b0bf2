#include "native/controls/CNativeButton.h"

#include <vssym32.h>

#include "native/Dpi.h"
#include "native/controls/CMemDC2.h"

namespace vantix {
namespace {

constexpr int kFocusInset = 3;

}  // namespace

void CNativeButton::setTextColor(COLORREF color) {
    textColor_ = color;
    invalidate();
}

void CNativeButton::setFaceColor(COLORREF color) {
    faceColor_ = color;
    invalidate();
}

LRESULT CNativeButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_THEMECHANGED:
        theme_.reset();
        invalidate();
        return 0;
    case WM_MOUSEMOVE:
        setHot(true);
        break;
    case WM_MOUSELEAVE:
        setHot(false);
        break;
    }
    return OwnerDrawnButton::WindowProc(message, wParam, lParam);
}

void CNativeButton::setHot(bool hot) {
    if (hot == hot_)
        return;
    hot_ = hot;
    if (hot)
        requestMouseLeave();
    invalidate();
}

void CNativeButton::DrawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_BUTTON)
        return;
    drawFace(CMemDC2(item.hDC, item.rcItem), item);
    drawer_.draw(item.hDC, text(), item.rcItem,
                 item.itemState & ODS_DISABLED ? GetSysColor(COLOR_GRAYTEXT) : textColor_);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -screenDpi().scaleX(kFocusInset), -screenDpi().scaleY(kFocusInset));
        DrawFocusRect(item.hDC, &focus);
    }
}

int CNativeButton::themeState(UINT itemState) const {
    if (itemState & ODS_DISABLED)
        return PBS_DISABLED;
    if (itemState & ODS_SELECTED)
        return PBS_PRESSED;
    if (hot_)
        return PBS_HOT;
    return isDefault() ? PBS_DEFAULTED : PBS_NORMAL;
}

void CNativeButton::drawFace(HDC dc, const DRAWITEMSTRUCT& item) {
    // Not opened for the window, whose own procedure keeps a theme there.
    if (!theme_)
        theme_.reset(OpenThemeData(nullptr, VSCLASS_BUTTON));

    // A theme's corners are transparent.
    FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    DrawThemeParentBackground(handle(), dc, nullptr);
    if (!theme_ || FAILED(DrawThemeBackground(theme_.get(), dc, BP_PUSHBUTTON,
                                              themeState(item.itemState), &item.rcItem, nullptr)))
        drawClassicFace(dc, item);
}

void CNativeButton::drawClassicFace(HDC dc, const DRAWITEMSTRUCT& item) const {
    RECT rect = item.rcItem;
    if (isDefault()) {
        FrameRect(dc, &rect, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&rect, -1, -1);
    }
    const UINT pushed = item.itemState & ODS_SELECTED ? DFCS_PUSHED : 0;
    DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | pushed);
    if (faceColor_ != kDefaultColor && faceColor_ != kNoColor)
        fillSolidRect(dc, rect, faceColor_);
}

}  // namespace vantix
