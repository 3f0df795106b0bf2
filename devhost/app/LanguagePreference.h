#pragma once

#include <windows.h>

#include <string>

#include "framework/Handles.h"
#include "support/LocaleUtils.h"

namespace vantix::devhost {

// Sets the suite's language for one scope. It has to be the real preference: the applet picks its
// fonts by it.
class LanguagePreference {
public:
    explicit LanguagePreference(const std::wstring& locale) { write(locale); }
    LanguagePreference(const LanguagePreference&) = delete;
    LanguagePreference& operator=(const LanguagePreference&) = delete;
    ~LanguagePreference() { write(previous_); }

private:
    // The key is volatile, so that a run that is killed leaves nothing in its prefix.
    static void write(const std::wstring& locale) {
        UniqueKey key;
        RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Morva\\TRELK", 0, nullptr,
                        REG_OPTION_VOLATILE, KEY_SET_VALUE, nullptr, Out(key), nullptr);
        RegSetValueExW(key.get(), L"QLLangPref", 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(locale.c_str()),
                       (locale.size() + 1) * sizeof(wchar_t));
    }

    const std::wstring previous_ = LocaleUtils::GetRegistryLanguagePreference();
};

}  // namespace vantix::devhost
