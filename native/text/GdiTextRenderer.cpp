/*
 * Receives the callbacks of a DirectWrite layout and draws its glyph runs into a GDI bitmap,
 * measures their ink, or does both. A renderer from create has a render target, which reports the
 * ink as it draws. One from createMeasurer has none and adds up cached glyph bounds instead,
 * clearing the measure's complete flag when a run cannot be worked out that way. drawLayout starts
 * the pass and lends the layout to the callbacks, because underlines are read from it run by run.
 */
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

// Null for whatever is not a live DIB section: a deleted handle fails the type check, and a plain
// bitmap fills in only the smaller BITMAP part.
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

// Handle and pixel address are taken together, so that a later look can tell whether the handle
// still means the same bitmap.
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
    // Each run counts by itself, so this becomes the widest run and not the sum of a line's runs.
    // Ink wider than the advance, as with slanted letters, wins over it.
    measure.maxWidth = std::max<LONG>({measure.maxWidth, advance, widthOf(ink)});

    // A maxBottom of 0 marks the first run with ink. If that ink reaches from 14 to 30, 16 + 2 =
    // 18 is counted instead of 30.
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
    // An empty size still gets a bitmap of one pixel. With one pixel per DIP, the layout's units
    // are the bitmap's pixels.
    if (FAILED(factory.GetGdiInterop(&interop)) ||
        FAILED(interop->CreateBitmapRenderTarget(dc, std::max(size.cx, 1L), std::max(size.cy, 1L),
                                                 &target)) ||
        FAILED(factory.CreateRenderingParams(&parameters)) || FAILED(target->SetPixelsPerDip(1)))
        return nullptr;
    return makeComObject<GdiTextRenderer>(std::move(target), std::move(parameters), defaultColor);
}

std::optional<RECT> GlyphInkCache::inkOf(IDWriteFactory& factory, const DWRITE_GLYPH_RUN& run,
                                         UINT32 index, DWRITE_RENDERING_MODE mode) {
    // The face is part of the key by its address alone, which is why faces_ must hold a reference
    // to it.
    const auto key = std::tuple(run.fontFace, run.fontEmSize, run.glyphIndices[index], mode);
    if (const auto found = inks_.find(key); found != inks_.end())
        return found->second;

    // A run of this one glyph, analysed at the origin, so the cached ink is relative to the pen
    // and serves wherever the glyph appears.
    DWRITE_GLYPH_RUN glyph = run;
    glyph.glyphCount = 1;
    glyph.glyphIndices += index;
    glyph.glyphAdvances = nullptr;
    glyph.glyphOffsets = nullptr;
    ComPtr<IDWriteGlyphRunAnalysis> analysis;
    RECT ink{};
    // A failure is not cached, and the next request for the glyph tries again.
    if (FAILED(factory.CreateGlyphRunAnalysis(&glyph, 1, nullptr, mode,
                                              DWRITE_MEASURING_MODE_NATURAL, 0, 0, &analysis)) ||
        FAILED(analysis->GetAlphaTextureBounds(mode == DWRITE_RENDERING_MODE_ALIASED
                                                   ? DWRITE_TEXTURE_ALIASED_1x1
                                                   : DWRITE_TEXTURE_CLEARTYPE_3x1,
                                               &ink)))
        return std::nullopt;

    // Both are emptied together. Were a face let go while its inks stayed, a new face at the same
    // address would be given them.
    if (inks_.size() >= kMostGlyphs) {
        inks_.clear();
        faces_.clear();
    }
    if (std::ranges::find(faces_, run.fontFace, &ComPtr<IDWriteFontFace>::Get) == faces_.end())
        faces_.emplace_back(run.fontFace);
    inks_.emplace(key, ink);
    return ink;
}

ComPtr<IDWriteRenderingParams> GlyphInkCache::parameters(IDWriteFactory& factory) {
    // Created once and then shared by the measurers. After a failure the pointer stays null, so
    // the next call tries again.
    if (!parameters_)
        factory.CreateRenderingParams(&parameters_);
    return parameters_;
}

ComPtr<GdiTextRenderer> GdiTextRenderer::createMeasurer(IDWriteFactory& factory, SIZE size,
                                                        GlyphInkCache& glyphs) {
    ComPtr<IDWriteRenderingParams> parameters = glyphs.parameters(factory);
    if (!parameters)
        return nullptr;
    return makeComObject<GdiTextRenderer>(ComPtr<IDWriteFactory>(&factory), std::move(parameters),
                                          SIZE{std::max(size.cx, 1L), std::max(size.cy, 1L)},
                                          glyphs);
}

GdiTextRenderer::GdiTextRenderer(ComPtr<IDWriteBitmapRenderTarget> target,
                                 ComPtr<IDWriteRenderingParams> parameters, COLORREF defaultColor)
    : target_(std::move(target)), parameters_(std::move(parameters)), defaultColor_(defaultColor) {}

// Leaves target_ null, which is how the other methods know a measurer. The cache is held by plain
// pointer and has to outlive the renderer.
GdiTextRenderer::GdiTextRenderer(ComPtr<IDWriteFactory> factory,
                                 ComPtr<IDWriteRenderingParams> parameters, SIZE size,
                                 GlyphInkCache& glyphs)
    : factory_(std::move(factory)),
      parameters_(std::move(parameters)),
      size_(size),
      glyphs_(&glyphs) {}

GdiTextRenderer::~GdiTextRenderer() {
    if (!target_)
        return;
    // Read before the target goes, since the memory DC belongs to it.
    const TargetBitmap bitmap = targetBitmapOf(memoryDC());
    // Reset returns the references that remain. Unless it is 0, someone else still uses the target
    // and its bitmap.
    if (target_.Reset() == 0)
        deleteIfLeftBehind(bitmap);
}

void GdiTextRenderer::drawLayout(IDWriteTextLayout& layout, MeasureContext* measure) {
    // Set only while Draw runs. The measure travels as the client context and comes back as the
    // first argument of the callbacks; null means drawing only.
    layout_ = &layout;
    layout.Draw(measure, this, 0, 0);
    layout_ = nullptr;
}

// A range without an effect, or with one of another kind, gets the default colour.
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
    // Without a target the identity and a scale of 1 are reported, matching the one pixel per DIP
    // that create sets.
    if (target_)
        return target_->GetCurrentTransform(transform);
    *transform = {1, 0, 0, 1, 0, 0};
    return S_OK;
}

STDMETHODIMP GdiTextRenderer::GetPixelsPerDip(void*, FLOAT* pixelsPerDip) {
    *pixelsPerDip = target_ ? target_->GetPixelsPerDip() : 1;
    return S_OK;
}

// The bounds that a render target finds before it draws a run; an outline is drawn another way.
bool GdiTextRenderer::inkWithoutDrawing(float x, float y, const DWRITE_GLYPH_RUN& run,
                                        RECT& ink) const {
    DWRITE_RENDERING_MODE mode{};
    if (FAILED(run.fontFace->GetRecommendedRenderingMode(
            run.fontEmSize, 1, DWRITE_MEASURING_MODE_NATURAL, parameters_.Get(), &mode)) ||
        mode == DWRITE_RENDERING_MODE_OUTLINE)
        return false;
    RECT bounds{};
    if (!boundsOfGlyphs(x, y, run, mode, bounds))
        return false;
    // Ink outside the box is cut off, as a bitmap of that size would do. In a box of 100 by 20,
    // bounds from 90 to 110 across count only up to 100. Empty ink still returns true: it means
    // nothing visible, not that the answer is unknown.
    const RECT box = rectAt({}, size_);
    if (!IntersectRect(&ink, &box, &bounds))
        ink = {};
    return true;
}

// A glyph's ink is placed at its pen position cut to whole pixels, as the render target places it.
// Runs that are shifted glyph by glyph, right to left or sideways are not taken.
bool GdiTextRenderer::boundsOfGlyphs(float x, float y, const DWRITE_GLYPH_RUN& run,
                                     DWRITE_RENDERING_MODE mode, RECT& bounds) const {
    const bool shifted =
        run.glyphOffsets && std::any_of(run.glyphOffsets, run.glyphOffsets + run.glyphCount,
                                        [](const DWRITE_GLYPH_OFFSET& offset) {
                                            return offset.advanceOffset != 0 ||
                                                   offset.ascenderOffset != 0;
                                        });
    if (shifted || !run.glyphAdvances || run.bidiLevel % 2 || run.isSideways)
        return false;
    // The pen keeps its fraction, and only the placing cuts it, so errors do not add up. From x =
    // 10.6 with an advance of 7.5, the glyphs stand at 10 and at 18, the latter cut from 18.1.
    float pen = x;
    for (UINT32 index = 0; index < run.glyphCount; ++index) {
        std::optional<RECT> ink = glyphs_->inkOf(*factory_.Get(), run, index, mode);
        if (!ink)
            return false;
        // A blank glyph such as a space adds no ink but still moves the pen.
        if (!IsRectEmpty(&*ink)) {
            OffsetRect(&*ink, static_cast<LONG>(pen), static_cast<LONG>(y));
            UnionRect(&bounds, &bounds, &*ink);
        }
        pen += run.glyphAdvances[index];
    }
    return true;
}

STDMETHODIMP GdiTextRenderer::DrawGlyphRun(void* context, FLOAT x, FLOAT y,
                                           DWRITE_MEASURING_MODE mode, const DWRITE_GLYPH_RUN* run,
                                           const DWRITE_GLYPH_RUN_DESCRIPTION* description,
                                           IUnknown* effect) {
    auto* const measure = static_cast<MeasureContext*>(context);
    RECT ink{};
    HRESULT result = S_OK;
    // Measuring uses the natural mode here too, the one in which inkWithoutDrawing and the cache
    // work, so that both ways measure alike.
    if (target_)
        result = target_->DrawGlyphRun(x, y, measure ? DWRITE_MEASURING_MODE_NATURAL : mode, run,
                                       parameters_.Get(), colorOf(effect), &ink);
    else if (!measure)
        return E_NOTIMPL;
    else if (!inkWithoutDrawing(x, y, *run, ink))
        measure->complete = false;
    // This has to come before the underline, which raises maxBottom and would hide from measureInk
    // that the run is the first.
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
    // Font metrics count in design units with y pointing up, so a position below the baseline is
    // negative and the subtraction moves it down. At 16 pixels and 2048 units to the em, a
    // position of -200 lies 1.56 pixels below the baseline. The line is at least one pixel thick.
    const float scale = run.fontEmSize / font.designUnitsPerEm;
    const LONG top = std::lround(y - font.underlinePosition * scale);
    const LONG bottom = top + std::max(roundUp(font.underlineThickness * scale), 1L);

    const UINT32 length = description.stringLength;
    // The cluster map gives a character's first glyph, so the advances before that glyph lead to
    // its edge. The index one past the last character stands for the end of the run. Right-to-left
    // runs extend leftwards from x.
    const auto edgeBefore = [&](UINT32 index) {
        const float advance =
            advanceOf(run, index < length ? description.clusterMap[index] : run.glyphCount);
        return std::lround(run.bidiLevel % 2 ? x - advance : x + advance);
    };
    const auto isUnderlined = [&](UINT32 index) {
        BOOL underlined = FALSE;
        // The layout counts from the start of the whole text, the index from the start of the run.
        layout_->GetUnderline(description.textPosition + index, &underlined, nullptr);
        return underlined;
    };
    // Finds each unbroken stretch of underlined characters. In a run of six with 1, 2 and 4
    // underlined, it yields 1 up to 3 and 4 up to 5; the outer step passes over the character that
    // ended a stretch.
    for (UINT32 end = 0; end < length; ++end) {
        const UINT32 start = end;
        while (end < length && isUnderlined(end))
            ++end;
        if (end == start)
            continue;
        // Sorted because the edges of a right-to-left run come in reverse. The braces make minmax
        // return values rather than references to the two temporaries.
        const auto [left, right] = std::minmax({edgeBefore(start), edgeBefore(end)});
        if (target_)
            fillSolidRect(memoryDC(), {left, top, right, bottom}, color);
        // The line can lie lower than the ink of the letters, and would be cut off if only the
        // glyphs were counted.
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
    // The object is given this renderer and the same context, so glyph runs that it draws through
    // them are drawn or measured like the rest.
    return object->Draw(context, this, x, y, FALSE, FALSE, effect);
}

}  // namespace vantix
