#pragma once

#include <span>
#include <string_view>

#include "core/ExternalGateway.h"
#include "support/XMLParser.h"

namespace vantix {

// The locale and the texts of the localisation applet. Any thread; a miss waits for that applet.
class LocalizationCache {
public:
    explicit LocalizationCache(const ExternalGateway& gateway) : gateway_(gateway) {}

    // Fetched once; "en_US" when there is no answer.
    std::wstring getLocale();

    // Fetches these texts in one request and keeps those that are answered.
    void localizeBatch(std::span<const std::wstring_view> keys);

    // A text that no batch brought is asked for on its own, every time. Empty when it is unknown.
    std::wstring getLocalizedString(const std::wstring& key) const;

private:
    bool getLocaleForApplet();
    std::wstring requestTexts(std::span<const std::wstring_view> keys) const;

    const ExternalGateway& gateway_;
    Guarded<std::wstring> locale_;
    Guarded<TextMap> texts_;
};

}  // namespace vantix
