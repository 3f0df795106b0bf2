// The two loaders through which DirectWrite reads RT_FONT resources in place.
#pragma once

#include <dwrite.h>

#include <memory>

#include "framework/Handles.h"
#include "native/text/ComObject.h"

namespace vantix {

// A file's key is its resource id, as a UINT32. The fonts come from the installed applet, or else
// from this module.
class ResourceFontFileLoader final : public ComObject<IDWriteFontFileLoader> {
public:
    ResourceFontFileLoader();

    STDMETHODIMP CreateStreamFromKey(const void* key, UINT32 keySize,
                                     IDWriteFontFileStream** stream) override;

private:
    // Mapped once for all the streams, any of which may outlive this loader.
    std::shared_ptr<const UniqueModule> installed_;
};

// A collection's key is an array of file keys.
class ResourceFontCollectionLoader final : public ComObject<IDWriteFontCollectionLoader> {
public:
    explicit ResourceFontCollectionLoader(IDWriteFontFileLoader* fileLoader)
        : fileLoader_(fileLoader) {}

    STDMETHODIMP CreateEnumeratorFromKey(IDWriteFactory* factory, const void* key, UINT32 keySize,
                                         IDWriteFontFileEnumerator** enumerator) override;

private:
    ComPtr<IDWriteFontFileLoader> fileLoader_;
};

}  // namespace vantix
