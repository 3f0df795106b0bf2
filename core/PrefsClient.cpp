#include "core/PrefsClient.h"

namespace vantix {

std::wstring PrefsClient::getValue(const PrefRequest& pref) const {
    return sendPrefsRequest(
        L"GetValue",
        {{L"key", pref.key}, {L"default", pref.defaultValue}, {L"encrypted", L"false"}},
        pref.scope);
}

bool PrefsClient::setValue(const PrefRequest& pref, const std::wstring& value) const {
    return sendPrefsRequest(L"SetValue",
                            {{L"key", pref.key},
                             {L"value", value},
                             {L"encrypted", L"false"},
                             {L"persist", L"true"}},
                            pref.scope) == L"Success";
}

void PrefsClient::clearPrefCache(PrefScope scope) const {
    sendPrefsRequest(L"ClearPrefCache", {{L"encrypted", L"false"}}, scope);
}

std::wstring PrefsClient::sendPrefsRequest(const wchar_t* message, XmlFields fields,
                                           PrefScope scope) const {
    XMLParser request(L"<q7prefs/>");
    const XmlElement root = request.root();
    request.addFields(root, {{L"appID", appID_}});
    request.addFields(root, fields);
    if (scope == PrefScope::Global)
        request.addFields(root, {{L"global", L"true"}});
    // The identity is read now: a client is older than the start-up arguments.
    return gateway_.sendMessage(Command::toApplet(knownApplet(applet::kPreferences), message,
                                                  request.xml(), gateway_.identity()));
}

}  // namespace vantix
