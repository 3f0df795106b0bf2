#include "native/controls/Gradient.h"

#include "framework/DeviceContext.h"
#include "framework/Geometry.h"

namespace vantix {
namespace {

using GradientFunction = decltype(&GradientFill);

constexpr int kBands = 255;

// It stays loaded.
GradientFunction findGradientFill() {
    const std::wstring path = gradientLibraryPath();
    if (path.empty())
        return nullptr;
    const HMODULE library = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!library)
        return nullptr;
    return reinterpret_cast<GradientFunction>(
        reinterpret_cast<void*>(GetProcAddress(library, "GradientFill")));
}

TRIVERTEX vertex(LONG x, LONG y, COLORREF color) {
    const auto wide = [](BYTE channel) { return static_cast<COLOR16>(channel << 8); };
    return {x, y, wide(GetRValue(color)), wide(GetGValue(color)), wide(GetBValue(color)), 0};
}

}  // namespace

std::wstring gradientLibraryPath() {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return {};
    return std::wstring(folder) + L"\\msimg32.dll";
}

void drawGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to, bool vertical) {
    static const GradientFunction gradientFill = findGradientFill();
    if (!gradientFill) {
        drawGradientFallback(dc, rect, from, to, vertical);
        return;
    }
    TRIVERTEX corners[] = {vertex(rect.left, rect.top, from), vertex(rect.right, rect.bottom, to)};
    GRADIENT_RECT mesh{0, 1};
    gradientFill(dc, corners, std::size(corners), &mesh, 1,
                 vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

void drawGradientFallback(HDC dc, const RECT& rect, COLORREF from, COLORREF to, bool vertical) {
    const int length = vertical ? heightOf(rect) : widthOf(rect);
    for (int band = 0; band < kBands; ++band) {
        // In whole numbers, so that no rounding leaves the last pixel out.
        const int start = band * length / kBands;
        const int end = (band + 1) * length / kBands;
        const auto mix = [band](int first, int last) {
            return first + (last - first) * band / kBands;
        };
        fillSolidRect(dc,
                      vertical ? RECT{rect.left, rect.top + start, rect.right, rect.top + end}
                               : RECT{rect.left + start, rect.top, rect.left + end, rect.bottom},
                      RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
                          mix(GetBValue(from), GetBValue(to))));
    }
}

}  // namespace vantix
