#pragma once

#include <array>

#include "native/controls/OwnerDrawnButton.h"
#include "native/styles/IStylesManager.h"

namespace vantix {

// A flat push button with a border and a gradient, in the style sheet's colours.
class CGradientButton : public OwnerDrawnButton {
public:
    // The section over "[GradientButton]". False without a manager.
    bool applyStyle(const IStylesManager* manager, const std::wstring& section);

    std::wstring styleSection() const override { return L"[CGradientButton]"; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    enum State { kNormal, kHover, kPressed, kStateCount };

    struct Colors {
        COLORREF face = GetSysColor(COLOR_BTNFACE);
        COLORREF gradient = GetSysColor(COLOR_BTNFACE);
        COLORREF text = GetSysColor(COLOR_CAPTIONTEXT);
        COLORREF border = RGB(255, 255, 255);
    };

    void applyColors(const StyleSection& entries);
    void setState(State state);
    void OnMouseMove(POINT point);
    void OnPaint();
    void drawFace(HDC dc) const;
    void drawCaption(HDC dc);

    std::array<Colors, kStateCount> colors_;
    UINT textAlign_ = DT_CENTER;
    int borderWidth_ = 1;
    bool verticalGradient_ = false;
    bool showFocusRect_ = false;
    State state_ = kNormal;
    bool mouseDown_ = false;
};

}  // namespace vantix
