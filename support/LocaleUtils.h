#pragma once

#include <windows.h>

#include <string>

namespace vantix::LocaleUtils {

// The language that the user chose for the suite; empty when there is none.
std::wstring GetRegistryLanguagePreference();

// The supported locale, such as "en_US", that suits the system's two language settings.
std::wstring LocaleForLanguages(LANGID uiLanguage, LANGID userLanguage);

// The preference when there is one, else the locale for the system's languages.
std::wstring GetUILocale();

}  // namespace vantix::LocaleUtils
