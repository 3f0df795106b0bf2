// A formatter sets one property on a range of a text layout.
#pragma once

#include <dwrite.h>

#include <algorithm>

#include "native/text/ColorDrawingEffect.h"
#include "native/text/Markup.h"

namespace vantix {

class CDWTextFormatter {
public:
    explicit CDWTextFormatter(const MarkupRun& run) : start_(run.start), end_(run.end) {}
    virtual ~CDWTextFormatter() = default;

    virtual HRESULT apply(IDWriteTextLayout& layout, int textLength) const = 0;

    // The part of its range that a text of this length has.
    DWRITE_TEXT_RANGE range(int textLength) const {
        const int start = std::min(start_, textLength);
        const int end = end_ > start_ ? std::min(end_, textLength) : textLength;
        return {static_cast<UINT32>(start), static_cast<UINT32>(end - start)};
    }

private:
    int start_;
    int end_;
};

class CDWColorTextFormatter final : public CDWTextFormatter {
public:
    CDWColorTextFormatter(const MarkupRun& run, COLORREF color)
        : CDWTextFormatter(run), effect_(makeComObject<ColorDrawingEffect>(color)) {}

    HRESULT apply(IDWriteTextLayout& layout, int textLength) const override {
        return layout.SetDrawingEffect(effect_.Get(), range(textLength));
    }

private:
    ComPtr<ColorDrawingEffect> effect_;
};

template <auto set, auto value>
class FixedTextFormatter final : public CDWTextFormatter {
public:
    using CDWTextFormatter::CDWTextFormatter;

    HRESULT apply(IDWriteTextLayout& layout, int textLength) const override {
        return (layout.*set)(value, range(textLength));
    }
};

using CDWUnderLineTextFormatter = FixedTextFormatter<&IDWriteTextLayout::SetUnderline, TRUE>;
using CDWBoldTextFormatter =
    FixedTextFormatter<&IDWriteTextLayout::SetFontWeight, DWRITE_FONT_WEIGHT_BOLD>;
using CDWItalicTextFormatter =
    FixedTextFormatter<&IDWriteTextLayout::SetFontStyle, DWRITE_FONT_STYLE_ITALIC>;

// Only marks the range of a link.
class CDWHitTestFormatter final : public CDWTextFormatter {
public:
    using CDWTextFormatter::CDWTextFormatter;

    HRESULT apply(IDWriteTextLayout&, int) const override { return S_OK; }
};

}  // namespace vantix
