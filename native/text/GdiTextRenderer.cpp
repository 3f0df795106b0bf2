#include "native/text/GdiTextRenderer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "framework/DeviceContext.h"
#include "framework/Geometry.h"
#include "native/text/ColorDrawingEffect.h"

namespace vantix {
namespace {

// In a GDI-compatible layout, more room than this above the first run is not counted as text.
constexpr int kLargestTopGap = 10;
constexpr int kCountedTopGap = 2;

const void* sectionBits(HGDIOBJ bitmap) {
    DIBSECTION section{};
    return GetObjectType(bitmap) == OBJ_BITMAP &&
                   GetObjectW(bitmap, sizeof section, &section) == sizeof section
               ? section.dsBm.bmBits
               : nullptr;
}

LONG roundUp(float value) {
    return std::lround(std::ceil(value));
}

// Of the first `count` glyphs.
float advanceOf(const DWRITE_GLYPH_RUN& run, UINT32 count) {
    if (!run.glyphAdvances)
        return 0;
    return std::accumulate(run.glyphAdvances, run.glyphAdvances + std::min(count, run.glyphCount),
                           0.0f);
}

}  // namespace

TargetBitmap targetBitmapOf(HDC memoryDC) {
    const HGDIOBJ bitmap = GetCurrentObject(memoryDC, OBJ_BITMAP);
    return {bitmap, sectionBits(bitmap)};
}

// A section that took over the handle would have to hold its pixels at the same address too.
void deleteIfLeftBehind(const TargetBitmap& bitmap) {
    if (bitmap.bits && sectionBits(bitmap.handle) == bitmap.bits)
        DeleteObject(bitmap.handle);
}

void measureInk(MeasureContext& measure, LONG advance, const RECT& ink) {
    measure.maxWidth = std::max<LONG>({measure.maxWidth, advance, widthOf(ink)});

    const bool startsLow =
        measure.gdiCompatible && measure.maxBottom == 0 && ink.top > kLargestTopGap;
    measure.maxBottom =
        std::max<LONG>(measure.maxBottom, startsLow ? heightOf(ink) + kCountedTopGap : ink.bottom);
}

ComPtr<GdiTextRenderer> GdiTextRenderer::create(IDWriteFactory& factory, HDC dc, SIZE size,
                                                COLORREF defaultColor) {
    ComPtr<IDWriteGdiInterop> interop;
    ComPtr<IDWriteBitmapRenderTarget> target;
    ComPtr<IDWriteRenderingParams> parameters;
    if (FAILED(factory.GetGdiInterop(&interop)) ||
        FAILED(interop->CreateBitmapRenderTarget(dc, std::max(size.cx, 1L), std::max(size.cy, 1L),
                                                 &target)) ||
        FAILED(factory.CreateRenderingParams(&parameters)) || FAILED(target->SetPixelsPerDip(1)))
        return nullptr;
    return makeComObject<GdiTextRenderer>(std::move(target), std::move(parameters), defaultColor);
}

GdiTextRenderer::GdiTextRenderer(ComPtr<IDWriteBitmapRenderTarget> target,
                                 ComPtr<IDWriteRenderingParams> parameters, COLORREF defaultColor)
    : target_(std::move(target)), parameters_(std::move(parameters)), defaultColor_(defaultColor) {}

GdiTextRenderer::~GdiTextRenderer() {
    const TargetBitmap bitmap = targetBitmapOf(memoryDC());
    if (target_.Reset() == 0)
        deleteIfLeftBehind(bitmap);
}

void GdiTextRenderer::drawLayout(IDWriteTextLayout& layout, MeasureContext* measure) {
    layout_ = &layout;
    layout.Draw(measure, this, 0, 0);
    layout_ = nullptr;
}

COLORREF GdiTextRenderer::colorOf(IUnknown* effect) const {
    ComPtr<IColorDrawingEffect> color;
    if (effect && SUCCEEDED(effect->QueryInterface(IID_PPV_ARGS(color.GetAddressOf()))))
        return color->getColor();
    return defaultColor_;
}

STDMETHODIMP GdiTextRenderer::IsPixelSnappingDisabled(void*, BOOL* disabled) {
    *disabled = FALSE;
    return S_OK;
}

STDMETHODIMP GdiTextRenderer::GetCurrentTransform(void*, DWRITE_MATRIX* transform) {
    return target_->GetCurrentTransform(transform);
}

STDMETHODIMP GdiTextRenderer::GetPixelsPerDip(void*, FLOAT* pixelsPerDip) {
    *pixelsPerDip = target_->GetPixelsPerDip();
    return S_OK;
}

STDMETHODIMP GdiTextRenderer::DrawGlyphRun(void* context, FLOAT x, FLOAT y,
                                           DWRITE_MEASURING_MODE mode, const DWRITE_GLYPH_RUN* run,
                                           const DWRITE_GLYPH_RUN_DESCRIPTION* description,
                                           IUnknown* effect) {
    auto* const measure = static_cast<MeasureContext*>(context);
    RECT ink{};
    const HRESULT result =
        target_->DrawGlyphRun(x, y, measure ? DWRITE_MEASURING_MODE_NATURAL : mode, run,
                              parameters_.Get(), colorOf(effect), &ink);
    if (measure && !IsRectEmpty(&ink))
        measureInk(*measure, roundUp(advanceOf(*run, run->glyphCount)), ink);
    if (layout_ && description && description->clusterMap)
        underlineRun(x, y, *run, *description, colorOf(effect), measure);
    return result;
}

void GdiTextRenderer::underlineRun(float x, float y, const DWRITE_GLYPH_RUN& run,
                                   const DWRITE_GLYPH_RUN_DESCRIPTION& description, COLORREF color,
                                   MeasureContext* measure) const {
    DWRITE_FONT_METRICS font{};
    run.fontFace->GetMetrics(&font);
    const float scale = run.fontEmSize / font.designUnitsPerEm;
    const LONG top = std::lround(y - font.underlinePosition * scale);
    const LONG bottom = top + std::max(roundUp(font.underlineThickness * scale), 1L);

    const UINT32 length = description.stringLength;
    const auto edgeBefore = [&](UINT32 index) {
        const float advance =
            advanceOf(run, index < length ? description.clusterMap[index] : run.glyphCount);
        return std::lround(run.bidiLevel % 2 ? x - advance : x + advance);
    };
    const auto isUnderlined = [&](UINT32 index) {
        BOOL underlined = FALSE;
        layout_->GetUnderline(description.textPosition + index, &underlined, nullptr);
        return underlined;
    };
    for (UINT32 end = 0; end < length; ++end) {
        const UINT32 start = end;
        while (end < length && isUnderlined(end))
            ++end;
        if (end == start)
            continue;
        const auto [left, right] = std::minmax({edgeBefore(start), edgeBefore(end)});
        fillSolidRect(memoryDC(), {left, top, right, bottom}, color);
        if (measure)
            measure->maxBottom = std::max(measure->maxBottom, bottom);
    }
}

// Drawn with each glyph run instead. Of an underline that spans several runs, as at a line break or
// a change of script, Wine reports only the last.
STDMETHODIMP GdiTextRenderer::DrawUnderline(void*, FLOAT, FLOAT, const DWRITE_UNDERLINE*,
                                            IUnknown*) {
    return S_OK;
}

STDMETHODIMP GdiTextRenderer::DrawStrikethrough(void*, FLOAT, FLOAT, const DWRITE_STRIKETHROUGH*,
                                                IUnknown*) {
    return E_NOTIMPL;
}

STDMETHODIMP GdiTextRenderer::DrawInlineObject(void* context, FLOAT x, FLOAT y,
                                               IDWriteInlineObject* object, BOOL, BOOL,
                                               IUnknown* effect) {
    return object->Draw(context, this, x, y, FALSE, FALSE, effect);
}

}  // namespace vantix
