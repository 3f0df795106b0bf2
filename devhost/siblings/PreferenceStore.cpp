#include "devhost/siblings/PreferenceStore.h"

#include "support/XMLParser.h"

namespace vantix::devhost {

std::wstring PreferenceStore::handle(const Message& message) {
    const XMLParser request(message.xml);
    const Scope scope = request.isTrueAt(L"/q7prefs/global") ? Scope::kGlobal : Scope::kUser;
    const std::wstring key = request.textAt(L"/q7prefs/key");
    const std::wstring domain = request.textAt(L"/q7prefs/appID");
    if (message.name == L"GetValue")
        return get(scope, key, domain, request.textAt(L"/q7prefs/default"));
    if (message.name == L"SetValue")
        set(scope, key, request.textAt(L"/q7prefs/value"), domain);
    return L"Success";
}

void PreferenceStore::set(Scope scope, const std::wstring& key, const std::wstring& value,
                          const std::wstring& domain) {
    values_.with([&](auto& values) { values[{scope, key, domain}] = value; });
}

std::wstring PreferenceStore::get(Scope scope, const std::wstring& key, const std::wstring& domain,
                                  const std::wstring& fallback) const {
    return values_.with([&](const auto& values) {
        const auto found = values.find({scope, key, domain});
        return found == values.end() ? fallback : found->second;
    });
}

}  // namespace vantix::devhost
