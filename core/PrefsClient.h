#pragma once

#include "core/ExternalGateway.h"
#include "core/PrefKeys.h"
#include "support/XMLParser.h"

namespace vantix {

// Where a client's requests go, and under which name.
struct PrefsClientConfig {
    // Empty ones are taken from the gateway as each request goes out: the clients are made before
    // the start-up arguments that name this applet have been read.
    std::wstring sourceID{};
    std::wstring sourceVersion{};
    std::wstring sourceInstanceID{};
    std::wstring targetID = applet::kPreferences;
    std::wstring targetVersion = applet::kVersion;
    std::wstring appID{};  // the preference domain
    bool encrypted = false;
};

// One domain of the preferences store. Every request is synchronous and stands alone.
class PrefsClient {
public:
    PrefsClient(const ExternalGateway& gateway, PrefsClientConfig config)
        : gateway_(gateway), config_(std::move(config)) {}

    // The store's reply as it comes: empty when the store does not answer.
    std::wstring getValue(const PrefRequest& pref) const;

    // True when the store has taken the value.
    bool setValue(const PrefRequest& pref, const std::wstring& value) const;

    void clearPrefCache(PrefScope scope) const;

private:
    std::wstring encrypted() const;
    std::wstring sendPrefsRequest(const wchar_t* message, XmlFields fields, PrefScope scope) const;

    const ExternalGateway& gateway_;
    const PrefsClientConfig config_;
};

}  // namespace vantix
