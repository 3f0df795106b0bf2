// Two-colour gradients, from top to bottom or from left to right.
#pragma once

#include <windows.h>

#include <string>

namespace vantix {

// Where GradientFill is taken from: the system's library, by its full path, so that no other of
// that name is found. Empty when the system folder is unknown.
std::wstring gradientLibraryPath();

void drawGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to, bool vertical);

// In solid bands: what drawGradient does on a system without GradientFill.
void drawGradientFallback(HDC dc, const RECT& rect, COLORREF from, COLORREF to, bool vertical);

}  // namespace vantix
