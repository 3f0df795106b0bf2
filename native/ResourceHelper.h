// Pictures, icons, cursors and version texts from the module's resources.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "framework/Handles.h"
#include "native/Dpi.h"

namespace Gdiplus {
class Image;
}

namespace vantix {

// Takes `highDpiId` on a screen above 96 dpi, unless it is 0. Null when the resource is missing or
// is no picture. GDI+ must be running for as long as the picture lives.
std::unique_ptr<Gdiplus::Image> loadImageResource(UINT id, UINT highDpiId, const wchar_t* type,
                                                  const Dpi& dpi = screenDpi());

// An icon whose side is given at 96 dpi.
UniqueIcon loadScaledIcon(UINT id, int side);

// Shared: never destroyed.
HCURSOR handCursor();

namespace ResourceHelper {

// A value of the version resource; empty when there is none.
std::wstring getVersionString(const std::wstring& name);
std::wstring getProductVersion();

}  // namespace ResourceHelper
}  // namespace vantix
