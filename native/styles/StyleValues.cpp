#include "native/styles/StyleValues.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <sstream>

#include "framework/DeviceContext.h"
#include "support/StringUtils.h"

namespace vantix {
namespace {

struct Word {
    std::wstring_view text;
    int value;
};

constexpr Word kWeights[] = {
    {L"thin", FW_THIN},   {L"normal", FW_NORMAL},       {L"regular", FW_REGULAR},
    {L"bold", FW_BOLD},   {L"extrabold", FW_EXTRABOLD}, {L"ultrabold", FW_ULTRABOLD},
    {L"heavy", FW_HEAVY}, {L"black", FW_BLACK},
};

constexpr Word kTextFlags[] = {
    {L"top", DT_TOP},
    {L"left", DT_LEFT},
    {L"center", DT_CENTER},
    {L"right", DT_RIGHT},
    {L"vcenter", DT_VCENTER},
    {L"wordbreak", DT_WORDBREAK},
    {L"singleline", DT_SINGLELINE},
    {L"path_ellipsis", DT_PATH_ELLIPSIS},
    {L"end_ellipsis", DT_END_ELLIPSIS},
    {L"word_ellipsis", DT_WORD_ELLIPSIS},
};

std::optional<int> valueOf(std::span<const Word> words, std::wstring_view text) {
    const auto word = std::ranges::find(words, text, &Word::text);
    return word == words.end() ? std::nullopt : std::optional(word->value);
}

void setFace(LOGFONTW& font, const std::wstring& face) {
    std::ranges::fill(font.lfFaceName, L'\0');
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    font.lfWidth = font.lfEscapement = font.lfOrientation = 0;
    font.lfOutPrecision = font.lfClipPrecision = font.lfQuality = font.lfPitchAndFamily = 0;
}

}  // namespace

StyleSection lookupStyleValue(const IStylesManager* manager, const std::wstring& defaultSection,
                              const std::wstring& overrideSection, StyleSection extra) {
    if (manager) {
        extra.merge(manager->getSection(overrideSection));
        extra.merge(manager->getSection(defaultSection));
    }
    return extra;
}

std::wstring styleValue(const StyleSection& entries, const wchar_t* key) {
    const auto entry = entries.find(key);
    return entry == entries.end() ? std::wstring() : entry->second;
}

bool buildStyleFont(const StyleSection& entries, LOGFONTW& font) {
    const LOGFONTW before = font;
    const auto number = [&](const wchar_t* key) {
        return StringUtils::DecimalToInt(styleValue(entries, key));
    };

    if (entries.contains(L"FontFace"))
        setFace(font, styleValue(entries, L"FontFace"));
    if (font.lfWeight == FW_DONTCARE)
        font.lfWeight = FW_NORMAL;
    if (entries.contains(L"FontWeight"))
        font.lfWeight = valueOf(kWeights, styleValue(entries, L"FontWeight")).value_or(FW_DONTCARE);
    if (const int width = number(L"FontWidth"))
        font.lfWidth = width;
    if (const int height = number(L"FontHeight"))
        font.lfHeight = height;
    if (entries.contains(L"FontItalic"))
        font.lfItalic = TRUE;
    if (entries.contains(L"FontUnderLine"))
        font.lfUnderline = static_cast<BYTE>(number(L"FontUnderLine"));
    return std::memcmp(&before, &font, sizeof font) != 0;
}

bool mergeStyleSections(const std::wstring& section, const std::wstring& defaultSection,
                        const IStylesManager* manager, LOGFONTW& font) {
    return buildStyleFont(lookupStyleValue(manager, defaultSection, section), font);
}

LOGFONTW unstyledFont() {
    return logFontOf(static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT)));
}

int parseStyleInt(const std::wstring& text) {
    std::wistringstream stream(text);
    int value = 0;
    return stream >> value ? value : 0;
}

COLORREF parseColor(const std::wstring& text) {
    std::wstring value = StringUtils::ToLower(text);
    if (value.starts_with(L'#'))
        value.replace(0, 1, L"0x");
    if (value.starts_with(L"0x")) {
        const int rgb = StringUtils::StringToInt(value);
        return RGB(rgb >> 16, rgb >> 8, rgb);
    }
    if (value == L"none")
        return kNoColor;
    if (value == L"default")
        return kDefaultColor;

    std::vector<std::wstring> channels = StringUtils::Split(value, L",");
    channels.resize(3);
    return RGB(StringUtils::DecimalToInt(channels[0]), StringUtils::DecimalToInt(channels[1]),
               StringUtils::DecimalToInt(channels[2]));
}

UINT parseTextFormat(std::wstring text) {
    StringUtils::ReplaceAll(text, L"dt_", L"");
    UINT flags = 0;
    for (const std::wstring& word : StringUtils::Split(StringUtils::ToLower(text), L"|"))
        flags |= valueOf(kTextFlags, word).value_or(StringUtils::StringToInt(word));
    return flags;
}

}  // namespace vantix
