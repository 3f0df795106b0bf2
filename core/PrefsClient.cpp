#include "core/PrefsClient.h"

#include "support/StringUtils.h"

namespace vantix {

std::wstring PrefsClient::getValue(const PrefRequest& pref) const {
    return sendPrefsRequest(
        L"GetValue",
        {{L"key", pref.key}, {L"default", pref.defaultValue}, {L"encrypted", encrypted()}},
        pref.scope);
}

bool PrefsClient::setValue(const PrefRequest& pref, const std::wstring& value) const {
    return sendPrefsRequest(L"SetValue",
                            {{L"key", pref.key},
                             {L"value", value},
                             {L"encrypted", encrypted()},
                             {L"persist", L"true"}},
                            pref.scope) == kSuccess;
}

void PrefsClient::clearPrefCache(PrefScope scope) const {
    sendPrefsRequest(L"ClearPrefCache", {{L"encrypted", encrypted()}}, scope);
}

std::wstring PrefsClient::sendPrefsRequest(const wchar_t* message, XmlFields fields,
                                           PrefScope scope) const {
    XMLParser request(L"<q7prefs/>");
    const XmlElement root = request.root();
    request.addFields(root, {{L"appID", config_.appID}});
    request.addFields(root, fields);
    if (scope == PrefScope::Global)
        request.addFields(root, {{L"global", L"true"}});
    const AppletIdentity source =
        AppletIdentity{config_.sourceID, config_.sourceVersion, config_.sourceInstanceID}
            .completedFrom(gateway_.identity());
    return gateway_.sendMessage(Command::toApplet({config_.targetID, config_.targetVersion},
                                                  message, request.xml(), source));
}

std::wstring PrefsClient::encrypted() const {
    return StringUtils::BoolToString(config_.encrypted);
}

}  // namespace vantix
