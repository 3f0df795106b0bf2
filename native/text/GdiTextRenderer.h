#pragma once

#include <windows.h>

#include <dwrite.h>

#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "native/text/ComObject.h"

namespace vantix {

// Learns how far the ink reaches while a layout is drawn.
struct MeasureContext {
    bool gdiCompatible = false;
    LONG maxWidth = 0;
    LONG maxBottom = 0;
    // False once a run's ink could not be worked out without drawing it.
    bool complete = true;
};

// Counts a glyph run of this advance whose ink covers that rectangle. In a GDI-compatible layout,
// a first run that starts far down is counted from just above its ink.
void measureInk(MeasureContext& measure, LONG advance, const RECT& ink);

// The bitmap that a render target draws into, as it is while the target lives.
struct TargetBitmap {
    HGDIOBJ handle = nullptr;
    const void* bits = nullptr;  // null for a bitmap that is not a DIB section
};

TargetBitmap targetBitmapOf(HDC memoryDC);

// Some render targets delete their bitmap when they go, others leave it behind. This deletes it
// only while the handle still names that very bitmap: a deleted one's handle may name another.
void deleteIfLeftBehind(const TargetBitmap& bitmap);

// The ink of single glyphs drawn at the origin, as a render target would find it, kept for each
// face, size and rendering mode: finding it takes the glyph's outline, and a text repeats its
// glyphs. For one thread at a time.
class GlyphInkCache {
public:
    // Of `run`'s glyph at `index`; nothing when it cannot be had.
    std::optional<RECT> inkOf(IDWriteFactory& factory, const DWRITE_GLYPH_RUN& run, UINT32 index,
                              DWRITE_RENDERING_MODE mode);
    // The default rendering parameters, made once; null on failure.
    ComPtr<IDWriteRenderingParams> parameters(IDWriteFactory& factory);

private:
    // More than a long text in many faces holds; beyond it the cache starts again.
    static constexpr std::size_t kMostGlyphs = 65536;

    std::map<std::tuple<IDWriteFontFace*, float, UINT16, DWRITE_RENDERING_MODE>, RECT> inks_;
    std::vector<ComPtr<IDWriteFontFace>> faces_;  // held, so that no other face takes an address
    ComPtr<IDWriteRenderingParams> parameters_;
};

// Draws a text layout on a bitmap render target, or only measures its ink.
class GdiTextRenderer final : public ComObject<IDWriteTextRenderer, IDWritePixelSnapping> {
public:
    // With a bitmap of this size that suits `dc`, and one pixel to a DIP. Null on failure.
    static ComPtr<GdiTextRenderer> create(IDWriteFactory& factory, HDC dc, SIZE size,
                                          COLORREF defaultColor);
    // Without a bitmap: it takes each glyph run's ink from the bounds of its glyphs, clipped to a
    // box of this size as a drawn run is, and draws nothing. Null on failure.
    static ComPtr<GdiTextRenderer> createMeasurer(IDWriteFactory& factory, SIZE size,
                                                  GlyphInkCache& glyphs);

    GdiTextRenderer(ComPtr<IDWriteBitmapRenderTarget> target,
                    ComPtr<IDWriteRenderingParams> parameters, COLORREF defaultColor);
    GdiTextRenderer(ComPtr<IDWriteFactory> factory, ComPtr<IDWriteRenderingParams> parameters,
                    SIZE size, GlyphInkCache& glyphs);
    ~GdiTextRenderer() override;

    // Null for a measurer.
    HDC memoryDC() const { return target_ ? target_->GetMemoryDC() : nullptr; }
    void drawLayout(IDWriteTextLayout& layout, MeasureContext* measure = nullptr);

    STDMETHODIMP IsPixelSnappingDisabled(void* context, BOOL* disabled) override;
    STDMETHODIMP GetCurrentTransform(void* context, DWRITE_MATRIX* transform) override;
    STDMETHODIMP GetPixelsPerDip(void* context, FLOAT* pixelsPerDip) override;
    STDMETHODIMP DrawGlyphRun(void* context, FLOAT x, FLOAT y, DWRITE_MEASURING_MODE mode,
                              const DWRITE_GLYPH_RUN* run,
                              const DWRITE_GLYPH_RUN_DESCRIPTION* description,
                              IUnknown* effect) override;
    STDMETHODIMP DrawUnderline(void*, FLOAT, FLOAT, const DWRITE_UNDERLINE*, IUnknown*) override;
    STDMETHODIMP DrawStrikethrough(void*, FLOAT, FLOAT, const DWRITE_STRIKETHROUGH*,
                                   IUnknown*) override;
    STDMETHODIMP DrawInlineObject(void* context, FLOAT x, FLOAT y, IDWriteInlineObject* object,
                                  BOOL, BOOL, IUnknown* effect) override;

private:
    COLORREF colorOf(IUnknown* effect) const;
    // Of a run drawn at (x, y) on a box of `size_`; false when only drawing would tell.
    bool inkWithoutDrawing(float x, float y, const DWRITE_GLYPH_RUN& run, RECT& ink) const;
    // The bounds of a left-to-right run of glyphs at their places, from the cache.
    bool boundsOfGlyphs(float x, float y, const DWRITE_GLYPH_RUN& run, DWRITE_RENDERING_MODE mode,
                        RECT& bounds) const;
    void underlineRun(float x, float y, const DWRITE_GLYPH_RUN& run,
                      const DWRITE_GLYPH_RUN_DESCRIPTION& description, COLORREF color,
                      MeasureContext* measure) const;

    IDWriteTextLayout* layout_ = nullptr;       // while it is being drawn
    ComPtr<IDWriteBitmapRenderTarget> target_;  // null for a measurer
    ComPtr<IDWriteFactory> factory_;            // a measurer's
    ComPtr<IDWriteRenderingParams> parameters_;
    COLORREF defaultColor_ = 0;
    SIZE size_{};                      // a measurer's box
    GlyphInkCache* glyphs_ = nullptr;  // a measurer's
};

}  // namespace vantix
