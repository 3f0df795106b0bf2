#include "native/text/CDWTextDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "framework/DeviceContext.h"
#include "framework/Geometry.h"
#include "native/text/ClusterBoxes.h"
#include "native/text/GdiTextRenderer.h"

namespace vantix {
namespace {

SIZE limited(SIZE size) {
    return {std::clamp(size.cx, 0L, CDWTextDrawer::kLargestExtent),
            std::clamp(size.cy, 0L, CDWTextDrawer::kLargestExtent)};
}

DWRITE_TEXT_ALIGNMENT textAlignment(UINT flags) {
    if (flags & DT_CENTER)
        return DWRITE_TEXT_ALIGNMENT_CENTER;
    return flags & DT_RIGHT ? DWRITE_TEXT_ALIGNMENT_TRAILING : DWRITE_TEXT_ALIGNMENT_LEADING;
}

DWRITE_PARAGRAPH_ALIGNMENT paragraphAlignment(UINT flags) {
    if (flags & DT_VCENTER)
        return DWRITE_PARAGRAPH_ALIGNMENT_CENTER;
    return flags & DT_BOTTOM ? DWRITE_PARAGRAPH_ALIGNMENT_FAR : DWRITE_PARAGRAPH_ALIGNMENT_NEAR;
}

// kNoColor when the run keeps the colour of the text around it.
COLORREF colorOf(const MarkupRun& run) {
    const COLORREF color =
        run.flags & MarkupRun::kColor ? parseColor(run.attributes.at(L"color")) : kDefaultColor;
    if (color != kDefaultColor)
        return color;
    return run.flags & MarkupRun::kLink ? GetSysColor(COLOR_HOTLIGHT) : kNoColor;
}

// A link is underlined unless its tag says otherwise.
bool isUnderlined(const MarkupRun& run) {
    return run.flags & MarkupRun::kUnderline ||
           (run.flags & MarkupRun::kLink && !run.attributes.contains(L"underline"));
}

}  // namespace

void CDWTextDrawer::setFont(const LOGFONTW& font) {
    if (std::memcmp(&font, &font_, sizeof font) != 0)
        layout_.Reset();
    font_ = font;
}

void CDWTextDrawer::setDrawFlags(UINT flags) {
    if (flags != drawFlags_)
        layout_.Reset();
    drawFlags_ = flags;
}

bool CDWTextDrawer::setText(std::wstring_view text, SIZE box) {
    text = text.substr(0, kLongestText);
    box = limited(box);
    if (layout_ && text == text_ && box.cx == boxWidth_ && box.cy == boxHeight_)
        return true;

    text_ = text;
    boxWidth_ = box.cx;
    boxHeight_ = box.cy;
    layoutIsMeasured_ = false;
    return SUCCEEDED(createLayout());
}

HRESULT CDWTextDrawer::createLayout() {
    layout_.Reset();
    textFormat_.Reset();
    if (!state_)
        return E_FAIL;
    textFormat_ = state_->createFormat(font_);
    if (!textFormat_)
        return E_FAIL;
    layout_ = state_->createLayout(text_, *textFormat_.Get(), box());
    if (!layout_)
        return E_FAIL;

    // A setting that fails is done without: plain text is better than none.
    applyDrawFlags(*layout_.Get(), *textFormat_.Get());
    if (font_.lfUnderline)
        layout_->SetUnderline(TRUE, {0, text_.size()});
    for (const auto& formatter : formatters_)
        formatter->apply(*layout_.Get(), textLength());
    return S_OK;
}

void CDWTextDrawer::applyDrawFlags(IDWriteTextLayout& layout, IDWriteTextFormat& format) const {
    const bool singleLine = drawFlags_ & DT_SINGLELINE;
    layout.SetWordWrapping(singleLine ? DWRITE_WORD_WRAPPING_NO_WRAP : DWRITE_WORD_WRAPPING_WRAP);
    layout.SetTextAlignment(textAlignment(drawFlags_));
    layout.SetParagraphAlignment(paragraphAlignment(drawFlags_));
    if (!singleLine || !(drawFlags_ & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)))
        return;

    DWRITE_TRIMMING trimming{};
    trimming.granularity = drawFlags_ & DT_END_ELLIPSIS ? DWRITE_TRIMMING_GRANULARITY_CHARACTER
                                                        : DWRITE_TRIMMING_GRANULARITY_WORD;
    ComPtr<IDWriteInlineObject> ellipsis;
    state_->factory()->CreateEllipsisTrimmingSign(&format, &ellipsis);
    layout.SetTrimming(&trimming, ellipsis.Get());
}

void CDWTextDrawer::draw(HDC dc, std::wstring_view text, const RECT& rect, COLORREF color,
                         COLORREF background) {
    if (IsRectEmpty(&rect) || !setText(text, sizeOf(rect)))
        return;
    const auto renderer = GdiTextRenderer::create(*state_->factory(), dc, box(), color);
    if (!renderer)
        return;

    const HDC bitmap = renderer->memoryDC();
    if (background == kNoColor)
        BitBlt(bitmap, 0, 0, boxWidth_, boxHeight_, dc, rect.left, rect.top,
               SRCCOPY | NOMIRRORBITMAP);
    else
        fillSolidRect(bitmap, rectAt({}, box()), background);
    renderer->drawLayout(*layout_.Get());
    BitBlt(dc, rect.left, rect.top, boxWidth_, boxHeight_, bitmap, 0, 0, SRCCOPY | NOMIRRORBITMAP);
}

SIZE CDWTextDrawer::measure(HDC dc, std::wstring_view text, int maxWidth, int maxHeight) {
    DWRITE_TEXT_METRICS metrics{};
    if (!setText(text, {maxWidth, maxHeight}) || layoutIsMeasured_ ||
        FAILED(layout_->GetMetrics(&metrics)))
        return {measuredWidth_, measuredHeight_};

    // Ink can reach beyond the metrics. The glyphs' bounds tell how far, and where they cannot,
    // drawing does.
    const MeasureContext none{.gdiCompatible =
                                  state_->layoutMode() == DWriteState::LayoutMode::kGdiCompatible};
    MeasureContext ink = none;
    const auto measurer = GdiTextRenderer::createMeasurer(*state_->factory(), box(), glyphInks_);
    if (measurer)
        measurer->drawLayout(*layout_.Get(), &ink);
    if (!measurer || !ink.complete) {
        ink = none;
        if (const auto renderer = GdiTextRenderer::create(*state_->factory(), dc, box(), 0))
            renderer->drawLayout(*layout_.Get(), &ink);
    }

    const SIZE measured =
        limited({std::max(std::lround(std::ceil(metrics.width)), ink.maxWidth),
                 std::max(std::lround(std::ceil(metrics.height)), ink.maxBottom)});
    measuredWidth_ = measured.cx;
    measuredHeight_ = measured.cy;
    layoutIsMeasured_ = true;
    return measured;
}

void CDWTextDrawer::buildFormatters(const MarkupText& markup) {
    clearFormatters();
    for (const MarkupRun& run :
         std::span(markup.runs).first(std::min(markup.runs.size(), kMostRuns)))
        addFormatters(run);
}

void CDWTextDrawer::addFormatters(const MarkupRun& run) {
    if (const COLORREF color = colorOf(run); color != kNoColor)
        formatters_.push_back(std::make_unique<CDWColorTextFormatter>(run, color));
    if (isUnderlined(run))
        formatters_.push_back(std::make_unique<CDWUnderLineTextFormatter>(run));
    if (run.flags & MarkupRun::kBold)
        formatters_.push_back(std::make_unique<CDWBoldTextFormatter>(run));
    if (run.flags & MarkupRun::kItalic)
        formatters_.push_back(std::make_unique<CDWItalicTextFormatter>(run));
    if (run.flags & MarkupRun::kLink)
        linkFormatters_.emplace_back(run);
}

void CDWTextDrawer::clearFormatters() {
    formatters_.clear();
    linkFormatters_.clear();
    hoveredLink_.reset();
    focusedLink_.reset();
    layout_.Reset();
}

bool CDWTextDrawer::hitTestLink(int x, int y) {
    hoveredLink_.reset();
    if (!layout_ || !hasLinks())
        return false;

    const std::vector<ClusterBox> boxes = clusterBoxes(*layout_.Get());
    const auto hit = std::ranges::find_if(boxes, [&](const ClusterBox& box) {
        return box.contains(static_cast<float>(x), static_cast<float>(y));
    });
    if (hit == boxes.end())
        return false;
    const auto link = std::ranges::find_if(linkFormatters_, [&](const CDWHitTestFormatter& link) {
        return hit->isIn(link.range(textLength()));
    });
    if (link != linkFormatters_.end())
        hoveredLink_ = link - linkFormatters_.begin();
    return isLinkHovered();
}

std::optional<RECT> CDWTextDrawer::getFocusedLinkRect() {
    if (!layout_ || !hasLinks())
        return std::nullopt;
    if (!focusedLink_)
        focusedLink_ = hoveredLink_.value_or(0);

    const DWRITE_TEXT_RANGE range = linkFormatters_[*focusedLink_].range(textLength());
    std::optional<ClusterBox> line;
    for (const ClusterBox& box : clusterBoxes(*layout_.Get())) {
        if (!box.isIn(range))
            continue;
        if (!line)
            line = box;
        else if (box.top == line->top)
            line->width += box.width;
    }
    if (!line)
        return std::nullopt;

    constexpr float kAlmostOne = 0.99f;
    return rectAt({static_cast<LONG>(line->left), static_cast<LONG>(line->top)},
                  {static_cast<LONG>(line->width + kAlmostOne),
                   static_cast<LONG>(line->height + kAlmostOne)});
}

}  // namespace vantix
