#include "native/AlertLayout.h"

#include <algorithm>

#include "framework/Geometry.h"

namespace vantix {
namespace {

// At 96 dpi.
constexpr int kSideMargin = 15;
constexpr int kTopMargin = 18;
constexpr int kBottomMargin = 14;
constexpr int kIconToText = 12;
constexpr int kAroundIcon = 32;  // above and below together
constexpr int kAroundText = 27;  // on each side
constexpr int kTextToLink = 8;
constexpr int kBetweenButtons = 8;
constexpr int kWidestContent = 600;

}  // namespace

int alertTextWidthLimit(int iconWidth, Dpi dpi) {
    return dpi.scaleY(kWidestContent) - 2 * dpi.scaleX(kAroundText) - iconWidth;
}

SIZE alertButtonSize(const std::vector<SIZE>& texts, Dpi dpi) {
    SIZE size = dpi.size(90, 22);
    for (const SIZE& text : texts) {
        const LONG padding = text.cx > dpi.scaleX(80) ? dpi.scaleX(10) : 0;
        size = {std::max(size.cx, text.cx + padding), std::max(size.cy, text.cy)};
    }
    return size;
}

AlertLayout layOutAlert(const AlertParts& parts, int maxClientHeight, Dpi dpi) {
    const LONG margin = dpi.scaleX(kSideMargin);
    const LONG gap = dpi.scaleX(kBetweenButtons);
    const LONG linkGap = parts.link.cy > 0 ? dpi.scaleY(kTextToLink) : 0;
    const LONG besidesText = 2 * dpi.scaleY(kAroundText) + linkGap + parts.link.cy;
    const LONG textHeight =
        std::max(0L, std::min(parts.text.cy, maxClientHeight - besidesText - parts.button.cy));

    AlertLayout layout;
    layout.icon = rectAt(dpi.point(kSideMargin, kTopMargin), parts.icon);
    layout.text = rectAt({layout.icon.right + dpi.scaleX(kIconToText), layout.icon.top},
                         {parts.text.cx, textHeight});
    layout.link = rectAt({layout.text.left, layout.text.bottom + linkGap}, parts.link);

    const LONG rowWidth = parts.buttonCount * (parts.button.cx + gap) - gap;
    layout.client = {std::max({layout.text.right, layout.link.right, margin + rowWidth}) + margin,
                     std::max(parts.icon.cy + dpi.scaleY(kAroundIcon), textHeight + besidesText) +
                         parts.button.cy};

    POINT at{layout.client.cx - margin - rowWidth,
             layout.client.cy - dpi.scaleY(kBottomMargin) - parts.button.cy};
    for (int index = 0; index < parts.buttonCount; ++index, at.x += parts.button.cx + gap)
        layout.buttons.push_back(rectAt(at, parts.button));
    return layout;
}

}  // namespace vantix
