#include "support/LocaleUtils.h"

#include <vector>

#include "framework/Handles.h"

namespace vantix::LocaleUtils {
namespace {

constexpr int kAnyRegion = -1;

struct SupportedLocale {
    int language;
    int region;
    const wchar_t* code;
};

// The first row that matches decides.
constexpr SupportedLocale kLocales[] = {
    {LANG_ARABIC, SUBLANG_ARABIC_ALGERIA, L"fr_MA"},
    {LANG_ARABIC, SUBLANG_ARABIC_MOROCCO, L"fr_MA"},
    {LANG_ARABIC, SUBLANG_ARABIC_TUNISIA, L"fr_MA"},
    {LANG_ARABIC, kAnyRegion, L"en_AE"},
    {LANG_BULGARIAN, kAnyRegion, L"bg_BG"},
    {LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED, L"zh_CN"},
    {LANG_CHINESE, SUBLANG_CHINESE_SINGAPORE, L"zh_CN"},
    {LANG_CHINESE, kAnyRegion, L"zh_TW"},
    {LANG_CZECH, kAnyRegion, L"cs_CZ"},
    {LANG_DANISH, kAnyRegion, L"da_DK"},
    {LANG_GERMAN, kAnyRegion, L"de_DE"},
    {LANG_GREEK, kAnyRegion, L"el_GR"},
    {LANG_ENGLISH, SUBLANG_ENGLISH_UK, L"en_GB"},
    {LANG_SPANISH, SUBLANG_SPANISH_MEXICAN, L"es_MX"},
    {LANG_SPANISH, kAnyRegion, L"es_ES"},
    {LANG_FINNISH, kAnyRegion, L"fi_FI"},
    {LANG_FRENCH, SUBLANG_FRENCH_CANADIAN, L"fr_CA"},
    {LANG_FRENCH, kAnyRegion, L"fr_FR"},
    {LANG_HEBREW, kAnyRegion, L"en_IL"},
    {LANG_HUNGARIAN, kAnyRegion, L"hu_HU"},
    {LANG_ITALIAN, kAnyRegion, L"it_IT"},
    {LANG_JAPANESE, kAnyRegion, L"ja_JP"},
    {LANG_KOREAN, kAnyRegion, L"ko_KR"},
    {LANG_DUTCH, kAnyRegion, L"nl_NL"},
    {LANG_NORWEGIAN, kAnyRegion, L"nb_NO"},
    {LANG_POLISH, kAnyRegion, L"pl_PL"},
    {LANG_PORTUGUESE, kAnyRegion, L"pt_BR"},
    {LANG_ROMANIAN, kAnyRegion, L"ro_RO"},
    {LANG_RUSSIAN, kAnyRegion, L"ru_RU"},
    {LANG_CROATIAN, kAnyRegion, L"hr_HR"},
    {LANG_SLOVAK, kAnyRegion, L"sk_SK"},
    {LANG_SWEDISH, kAnyRegion, L"sv_SE"},
    {LANG_TURKISH, kAnyRegion, L"tr_TR"},
    {LANG_UKRAINIAN, kAnyRegion, L"uk_UA"},
    {LANG_SLOVENIAN, kAnyRegion, L"sl_SI"},
    {LANG_ESTONIAN, kAnyRegion, L"et_EE"},
    {LANG_LATVIAN, kAnyRegion, L"lv_LV"},
    {LANG_LITHUANIAN, kAnyRegion, L"lt_LT"},
};

}  // namespace

std::wstring GetRegistryLanguagePreference() {
    constexpr const wchar_t* kValue = L"QLLangPref";
    UniqueKey key;
    RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Morva\\TRELK", 0, KEY_READ, Out(key));
    DWORD size = 0;
    if (!key || RegQueryValueExW(key.get(), kValue, nullptr, nullptr, nullptr, &size) || size == 0)
        return {};

    // The value may be stored without its terminator.
    std::vector<wchar_t> text(size / sizeof(wchar_t) + 2);
    if (RegQueryValueExW(key.get(), kValue, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()),
                         &size))
        return {};
    return text.data();
}

std::wstring LocaleForLanguages(LANGID uiLanguage, LANGID userLanguage) {
    const int language = PRIMARYLANGID(uiLanguage);
    const int region =
        SUBLANGID(PRIMARYLANGID(userLanguage) == language ? userLanguage : uiLanguage);
    for (const SupportedLocale& locale : kLocales) {
        if (locale.language == language && (locale.region == kAnyRegion || locale.region == region))
            return locale.code;
    }
    return L"en_US";
}

std::wstring GetUILocale() {
    std::wstring preference = GetRegistryLanguagePreference();
    if (!preference.empty())
        return preference;
    return LocaleForLanguages(GetUserDefaultUILanguage(), GetUserDefaultLangID());
}

}  // namespace vantix::LocaleUtils
