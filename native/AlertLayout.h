// The modal alert's geometry, apart from any window.
#pragma once

#include <windows.h>

#include <vector>

#include "native/Dpi.h"

namespace vantix {

// In pixels. An alert without a link has one of no size.
struct AlertParts {
    SIZE icon;
    SIZE text;
    SIZE link;
    SIZE button;  // all have the same
    int buttonCount;
};

struct AlertLayout {
    SIZE client{};
    RECT icon{};
    RECT text{};
    RECT link{};
    std::vector<RECT> buttons{};
};

// The width at which the text and the link wrap.
int alertTextWidthLimit(int iconWidth, Dpi dpi);

// The size that the buttons share, given the extents of their texts.
SIZE alertButtonSize(const std::vector<SIZE>& texts, Dpi dpi);

// The icon, beside it the text with the link under it, and the buttons in a row at the bottom
// right. A text too tall for `maxClientHeight` is cut, so that the buttons stay on the screen.
AlertLayout layOutAlert(const AlertParts& parts, int maxClientHeight, Dpi dpi);

}  // namespace vantix
