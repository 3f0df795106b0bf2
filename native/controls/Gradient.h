// Two-colour gradients, from top to bottom or from left to right.
#pragma once

#include <windows.h>

namespace vantix {

void drawGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to, bool vertical);

// In solid bands: what drawGradient does on a system without GradientFill.
void drawGradientFallback(HDC dc, const RECT& rect, COLORREF from, COLORREF to, bool vertical);

}  // namespace vantix
