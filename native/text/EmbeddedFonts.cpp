/*
 * Adds the module's font resources to GDI as fonts private to the process. The handles collected
 * in the vector own them, so clearing it takes the fonts out again.
 */
#include "native/text/EmbeddedFonts.h"

#include "framework/Application.h"

namespace vantix {

bool loadEmbeddedFonts(FontHandles& fonts) {
    for (const UINT32 id : embeddedFontIds) {
        const auto bytes = resourceBytes(moduleHandle, MAKEINTRESOURCEW(id), RT_FONT);
        if (bytes.empty())
            continue;
        DWORD added = 0;
        if (const HANDLE font = AddFontMemResourceEx(const_cast<std::byte*>(bytes.data()),
                                                     bytes.size(), nullptr, &added))
            fonts.emplace_back(font);
    }
    return true;
}

void unloadEmbeddedFonts(FontHandles& fonts) {
    fonts.clear();
}

}  // namespace vantix
