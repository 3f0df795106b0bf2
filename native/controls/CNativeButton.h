#pragma once

#include <windows.h>

#include <uxtheme.h>

#include "framework/Handles.h"
#include "native/controls/OwnerDrawnButton.h"

namespace vantix {

// A push button in the system's theme, with its caption in the embedded fonts. Its parent must be
// a Window, which reflects the requests to draw.
class CNativeButton : public OwnerDrawnButton {
public:
    void setTextColor(COLORREF color);
    void setFaceColor(COLORREF color);  // shows only where there is no theme

    std::wstring styleSection() const override { return L"[CNativeButton]"; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawItem(const DRAWITEMSTRUCT& item) override;

private:
    struct ThemeCloser {
        void operator()(HTHEME theme) const { CloseThemeData(theme); }
    };

    void setHot(bool hot);
    int themeState(UINT itemState) const;
    void drawFace(HDC dc, const DRAWITEMSTRUCT& item);
    void drawClassicFace(HDC dc, const DRAWITEMSTRUCT& item) const;

    Unique<HTHEME, ThemeCloser> theme_;
    COLORREF textColor_ = RGB(0, 0, 0);
    COLORREF faceColor_ = kDefaultColor;
    bool hot_ = false;
};

}  // namespace vantix
