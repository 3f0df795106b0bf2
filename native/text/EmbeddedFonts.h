// The module's fonts as private fonts of the process, so that text drawn with GDI finds them.
#pragma once

#include <array>
#include <numeric>
#include <vector>

#include "framework/Handles.h"
#include "resources/Resource.h"

namespace vantix {

// The module's RT_FONT resources, in the order in which they are added and enumerated.
constexpr auto embeddedFontIds = [] {
    std::array<UINT32, IDF_LAST_FONT - IDF_FIRST_FONT + 1> ids{};
    std::iota(ids.begin(), ids.end(), IDF_FIRST_FONT);
    return ids;
}();

struct FontCloser {
    void operator()(HANDLE font) const { RemoveFontMemResourceEx(font); }
};

using FontHandles = std::vector<Unique<HANDLE, FontCloser>>;

// Appends the fonts that can be added, and skips the others. Always true.
bool loadEmbeddedFonts(FontHandles& fonts);
void unloadEmbeddedFonts(FontHandles& fonts);

}  // namespace vantix
