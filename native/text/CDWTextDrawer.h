#pragma once

#include <windows.h>

#include <dwrite.h>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "native/styles/StyleValues.h"
#include "native/text/DWriteState.h"
#include "native/text/GdiTextRenderer.h"
#include "native/text/TextFormatters.h"

namespace vantix {

// Lays out, measures and draws a control's text with DirectWrite, in the embedded fonts. One thread
// at a time uses it, and any may make or destroy it.
class CDWTextDrawer {
public:
    // Texts come from other applets, so the work is limited: what lies beyond these is left out.
    static constexpr std::size_t kLongestText = 8192;
    static constexpr LONG kLargestExtent = 4096;

    static constexpr UINT kCenteredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

    // The font's height counts in pixels to the em, whatever its sign. The flags are DrawText's.
    // Each drops the cached layout when its value changes.
    void setFont(const LOGFONTW& font);
    void setDrawFlags(UINT flags);
    const LOGFONTW& font() const { return font_; }

    // Over what the rectangle holds when the background is kNoColor.
    void draw(HDC dc, std::wstring_view text, const RECT& rect, COLORREF color,
              COLORREF background = kNoColor);

    // The size of the whole text, wrapped at `maxWidth` unless it is a single line. It may exceed
    // both limits.
    SIZE measure(HDC dc, std::wstring_view text, int maxWidth, int maxHeight);

    // Lays the text out in a box, as draw and measure do. False when there can be no layout.
    bool setText(std::wstring_view text, SIZE box);

    void buildFormatters(const MarkupText& markup);
    void clearFormatters();

    // Links, in the coordinates of the latest layout.
    bool hasLinks() const { return !linkFormatters_.empty(); }
    bool isLinkHovered() const { return hoveredLink_.has_value(); }
    bool hitTestLink(int x, int y);            // the link that is hit becomes the hovered one
    std::optional<RECT> getFocusedLinkRect();  // of the link's first line

private:
    static constexpr std::size_t kMostRuns = 1024;

    SIZE box() const { return {boxWidth_, boxHeight_}; }
    HRESULT createLayout();
    void applyDrawFlags(IDWriteTextLayout& layout, IDWriteTextFormat& format) const;
    void addFormatters(const MarkupRun& run);
    int textLength() const { return static_cast<int>(text_.size()); }

    std::shared_ptr<const DWriteState> state_ = DWriteState::join();  // outlives the layout
    ComPtr<IDWriteTextFormat> textFormat_;
    ComPtr<IDWriteTextLayout> layout_;
    std::wstring text_;
    LONG boxWidth_ = 0;  // of the layout
    LONG boxHeight_ = 0;
    LOGFONTW font_ = unstyledFont();
    UINT drawFlags_ = DT_SINGLELINE;
    LONG measuredWidth_ = 0;
    LONG measuredHeight_ = 0;
    bool layoutIsMeasured_ = false;
    std::vector<std::unique_ptr<CDWTextFormatter>> formatters_;
    std::vector<CDWHitTestFormatter> linkFormatters_;
    std::optional<std::size_t> hoveredLink_;
    std::optional<std::size_t> focusedLink_;
    GlyphInkCache glyphInks_;
};

}  // namespace vantix
