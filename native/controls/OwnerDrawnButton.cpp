#include "native/controls/OwnerDrawnButton.h"

namespace vantix {

void OwnerDrawnButton::setLogFont(const LOGFONTW& font) {
    drawer_.setFont(font);
    invalidate();
}

void OwnerDrawnButton::PreSubclassWindow() {
    if (!isOfWindowClass(L"Button"))
        return;
    isDefault_ = (style() & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    modifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    invalidate();
}

LRESULT OwnerDrawnButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_BUTTON | (isDefault_ ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_SETSTYLE:
        isDefault_ = (wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        invalidate();
        return 0;
    case WM_LBUTTONDBLCLK:  // an owner-drawn button would not take it for a click
        return SendMessageW(handle(), WM_LBUTTONDOWN, wParam, lParam);
    case WM_ERASEBKGND:
        return TRUE;
    case WM_SETTEXT:
        invalidate();
        break;
    }
    return Window::WindowProc(message, wParam, lParam);
}

void OwnerDrawnButton::requestMouseLeave() {
    TRACKMOUSEEVENT request{sizeof request, TME_LEAVE, handle(), 0};
    TrackMouseEvent(&request);
}

}  // namespace vantix
