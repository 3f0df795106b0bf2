#pragma once

#include "core/ExternalGateway.h"
#include "core/PrefKeys.h"
#include "support/XMLParser.h"

namespace vantix {

// One domain of the preferences store. Every request is synchronous and stands alone.
class PrefsClient {
public:
    PrefsClient(const ExternalGateway& gateway, std::wstring appID)
        : gateway_(gateway), appID_(std::move(appID)) {}

    // The store's reply as it comes: empty when the store does not answer.
    std::wstring getValue(const PrefRequest& pref) const;

    // True when the store has taken the value.
    bool setValue(const PrefRequest& pref, const std::wstring& value) const;

    void clearPrefCache(PrefScope scope) const;

private:
    std::wstring sendPrefsRequest(const wchar_t* message, XmlFields fields, PrefScope scope) const;

    const ExternalGateway& gateway_;
    const std::wstring appID_;
};

}  // namespace vantix
