#include "native/controls/CGradientButton.h"

#include <algorithm>

#include "framework/Geometry.h"
#include "native/controls/CMemDC2.h"
#include "native/controls/Gradient.h"
#include "support/StringUtils.h"

namespace vantix {
namespace {

constexpr int kTextMargin = 10;

}  // namespace

bool CGradientButton::applyStyle(const IStylesManager* manager, const std::wstring& section) {
    if (!manager)
        return false;
    const StyleSection entries = lookupStyleValue(manager, gradientButtonSection, section);
    applyColors(entries);
    if (const auto value = styleValue(entries, L"VerticalGradient"); !value.empty())
        verticalGradient_ = value == L"1";
    if (const auto value = styleValue(entries, L"TextAlign"); !value.empty())
        textAlign_ = parseTextFormat(value);
    if (const auto value = styleValue(entries, L"BorderWidth"); !value.empty())
        borderWidth_ = std::clamp(StringUtils::DecimalToInt(value), 1, SHRT_MAX);
    if (const auto value = styleValue(entries, L"ShowFocusRect"); !value.empty())
        showFocusRect_ = StringUtils::DecimalToInt(value) != 0;

    LOGFONTW font = logFont();
    buildStyleFont(entries, font);
    setLogFont(font);
    return true;
}

void CGradientButton::applyColors(const StyleSection& entries) {
    static constexpr struct {
        COLORREF Colors::*color;
        const wchar_t* keys[kStateCount];
    } kKeys[] = {
        {&Colors::face, {L"Color", L"HoverColor", L"ClickColor"}},
        {&Colors::gradient, {L"GradientColor", L"HoverGradientColor", L"ClickGradientColor"}},
        {&Colors::text, {L"TextColor", L"TextHoverColor", L"TextClickColor"}},
        {&Colors::border, {L"BorderColor", L"HoverBorderColor", L"ClickBorderColor"}},
    };
    for (const auto& [color, keys] : kKeys) {
        for (const State state : {kNormal, kHover, kPressed}) {
            std::wstring value = styleValue(entries, keys[state]);
            if (value.empty())
                value = styleValue(entries, keys[kNormal]);
            if (!value.empty())
                colors_[state].*color = parseColor(value);
        }
    }
}

// The button's own procedure comes last: a click may destroy this object.
LRESULT CGradientButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_LBUTTONDOWN:
        mouseDown_ = true;
        setState(kPressed);
        break;
    case WM_LBUTTONUP:  // it looks pressed until the pointer leaves
        mouseDown_ = false;
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(pointFrom(lParam));
        break;
    case WM_MOUSELEAVE:
        setState(kNormal);
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        invalidate();
        break;
    }
    return OwnerDrawnButton::WindowProc(message, wParam, lParam);
}

void CGradientButton::setState(State state) {
    if (state != state_)
        invalidate();
    state_ = state;
}

void CGradientButton::OnMouseMove(POINT point) {
    const RECT client = clientRect();
    if (state_ == kNormal && !mouseDown_) {
        requestMouseLeave();
        setState(kHover);
    } else if (state_ == kPressed && !PtInRect(&client, point)) {
        setState(kNormal);
    }
}

void CGradientButton::OnPaint() {
    const PaintDC dc(handle());
    drawFace(CMemDC2(dc, clientRect()));
    drawCaption(dc);
}

void CGradientButton::drawFace(HDC dc) const {
    const Colors& colors = colors_[state_];
    const RECT client = clientRect();
    fillSolidRect(dc, client, colors.border);

    RECT inside = client;
    InflateRect(&inside, -borderWidth_, -borderWidth_);
    if (!IsRectEmpty(&inside))
        drawGradient(dc, inside, colors.face, colors.gradient, verticalGradient_);
    if (showFocusRect_ && GetFocus() == handle())
        DrawFocusRect(dc, &client);
}

void CGradientButton::drawCaption(HDC dc) {
    RECT rect = clientRect();
    UINT flags = CDWTextDrawer::kCenteredLine;
    switch (textAlign_ & (DT_CENTER | DT_RIGHT)) {
    case DT_LEFT:
        rect.left += kTextMargin;
        break;
    case DT_RIGHT:
        rect.right -= kTextMargin;
        flags = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
        break;
    }
    drawer_.setDrawFlags(flags);
    drawer_.draw(dc, text(), rect, colors_[state_].text);
}

}  // namespace vantix
