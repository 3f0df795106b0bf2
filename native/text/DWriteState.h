#pragma once

#include <dwrite.h>

#include <memory>
#include <string>

#include "native/text/ResourceFontLoaders.h"

namespace vantix {

// The DirectWrite factory and the embedded fonts, shared by all text drawers. It lasts while one
// of them holds it, never changes, and may be taken and let go on any thread.
class DWriteState {
public:
    enum class LayoutMode { kNatural = 1, kGdiCompatible = 2 };

    // Null when DirectWrite cannot be had.
    static std::shared_ptr<const DWriteState> join();
    // The number of holders of the shared state, which are the live text drawers.
    static long dwriteUserCount();

    explicit DWriteState(ComPtr<IDWriteFactory> factory);
    DWriteState(const DWriteState&) = delete;
    DWriteState& operator=(const DWriteState&) = delete;
    ~DWriteState();

    IDWriteFactory* factory() const { return factory_.Get(); }

    // Japanese is laid out on whole pixels, as GDI does it.
    LayoutMode layoutMode() const { return layoutMode_; }
    // Of registering the two loaders; 1 before it was tried. On failure the text is drawn in the
    // system's fonts.
    HRESULT fontLoaderStatus() const { return fontLoaderStatus_; }

    // Both are null on failure. A face that is not embedded gives the Latin family, and characters
    // that the face lacks are taken from the other embedded family.
    ComPtr<IDWriteTextFormat> createFormat(const LOGFONTW& font) const;
    ComPtr<IDWriteTextLayout> createLayout(const std::wstring& text, IDWriteTextFormat& format,
                                           SIZE box) const;

private:
    ComPtr<IDWriteFont> findFont(const wchar_t* family) const;
    void fillInMissingCharacters(IDWriteTextLayout& layout, const std::wstring& text) const;

    const std::wstring locale_;
    const LayoutMode layoutMode_;
    ComPtr<IDWriteFactory> factory_;
    ComPtr<ResourceFontFileLoader> fileLoader_;
    ComPtr<ResourceFontCollectionLoader> collectionLoader_;
    HRESULT fontLoaderStatus_ = 1;
    // The system's when the embedded ones cannot be had.
    ComPtr<IDWriteFontCollection> resourceFontCollection_;
};

}  // namespace vantix
