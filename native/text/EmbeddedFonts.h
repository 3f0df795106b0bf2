// The module's fonts as private fonts of the process, so that text drawn with GDI finds them.
#pragma once

#include <vector>

#include "framework/Handles.h"

namespace vantix {

struct FontCloser {
    void operator()(HANDLE font) const { RemoveFontMemResourceEx(font); }
};

using FontHandles = std::vector<Unique<HANDLE, FontCloser>>;

// Appends the fonts that can be added, and skips the others. Always true.
bool loadEmbeddedFonts(FontHandles& fonts);
void unloadEmbeddedFonts(FontHandles& fonts);

}  // namespace vantix
