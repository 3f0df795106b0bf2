#include "framework/DeviceContext.h"

#include "framework/Handles.h"

namespace vantix {

void fillSolidRect(HDC dc, const RECT& rect, COLORREF color) {
    const UniqueBrush brush(CreateSolidBrush(color));
    FillRect(dc, &rect, brush.get());
}

LOGFONTW logFontOf(HFONT font) {
    LOGFONTW description{};
    GetObjectW(font, sizeof description, &description);
    return description;
}

}  // namespace vantix
