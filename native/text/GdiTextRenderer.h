#pragma once

#include <windows.h>

#include <dwrite.h>

#include "native/text/ComObject.h"

namespace vantix {

// Learns how far the ink reaches while a layout is drawn.
struct MeasureContext {
    bool gdiCompatible = false;
    LONG maxWidth = 0;
    LONG maxBottom = 0;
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

// Draws a text layout on a bitmap render target.
class GdiTextRenderer final : public ComObject<IDWriteTextRenderer, IDWritePixelSnapping> {
public:
    // With a bitmap of this size that suits `dc`, and one pixel to a DIP. Null on failure.
    static ComPtr<GdiTextRenderer> create(IDWriteFactory& factory, HDC dc, SIZE size,
                                          COLORREF defaultColor);

    GdiTextRenderer(ComPtr<IDWriteBitmapRenderTarget> target,
                    ComPtr<IDWriteRenderingParams> parameters, COLORREF defaultColor);
    ~GdiTextRenderer() override;

    HDC memoryDC() const { return target_->GetMemoryDC(); }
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
    void underlineRun(float x, float y, const DWRITE_GLYPH_RUN& run,
                      const DWRITE_GLYPH_RUN_DESCRIPTION& description, COLORREF color,
                      MeasureContext* measure) const;

    IDWriteTextLayout* layout_ = nullptr;  // while it is being drawn
    ComPtr<IDWriteBitmapRenderTarget> target_;
    ComPtr<IDWriteRenderingParams> parameters_;
    COLORREF defaultColor_;
};

}  // namespace vantix
