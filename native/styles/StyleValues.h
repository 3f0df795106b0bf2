// From the style sheet's texts to colours, flags and fonts. A null manager is an empty sheet.
#pragma once

#include <windows.h>

#include <string>

#include "native/styles/IStylesManager.h"

namespace vantix {

constexpr COLORREF kNoColor = 0xFFFFFFFF;       // "none"
constexpr COLORREF kDefaultColor = 0xFF000000;  // "default"

constexpr wchar_t gradientButtonSection[] = L"[GradientButton]";
constexpr wchar_t staticTextSection[] = L"[StaticText]";

// The extra entries, over those of the override section, over those of the default section.
StyleSection lookupStyleValue(const IStylesManager* manager, const std::wstring& defaultSection,
                              const std::wstring& overrideSection, StyleSection extra = {});

// Empty when the key is missing.
std::wstring styleValue(const StyleSection& entries, const wchar_t* key);

// Both change a font by the font keys that are present, and return whether it differs afterwards.
bool buildStyleFont(const StyleSection& entries, LOGFONTW& font);
bool mergeStyleSections(const std::wstring& section, const std::wstring& defaultSection,
                        const IStylesManager* manager, LOGFONTW& font);

// The font of a control that has been given no other.
LOGFONTW unstyledFont();

// "#RRGGBB", "0xRRGGBB", "red, green, blue", "none" or "default".
COLORREF parseColor(const std::wstring& text);

// DrawText flags, as words or numbers with "|" between them.
UINT parseTextFormat(std::wstring text);

}  // namespace vantix
