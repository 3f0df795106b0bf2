// Payloads that several suites send or expect.
#pragma once

#include "tests/scenarios/Scenario.h"

namespace vantix::test {

inline std::wstring pageAction(const std::wstring& action, const std::wstring& value = L"",
                               const std::wstring& more = L"") {
    return L"<data>" + xmlElement(L"UserAction", action) + xmlElement(L"Value", value) + more +
           L"</data>";
}

inline std::wstring scopeElement(Scope scope) {
    return scope == Scope::kGlobal ? L"<global>true</global>" : L"";
}

inline Sent getValue(Scope scope, const std::wstring& key, const std::wstring& fallback,
                     const std::wstring& domain = PreferenceStore::kPlainDomain) {
    return {L"Q7Prefs_CoreExt GetValue",
            L"<q7prefs>" + xmlElement(L"appID", domain) + xmlElement(L"key", key) +
                xmlElement(L"default", fallback) + L"<encrypted>false</encrypted>" +
                scopeElement(scope) + L"</q7prefs>"};
}

inline Sent setValue(Scope scope, const std::wstring& key, const std::wstring& value,
                     const std::wstring& domain = PreferenceStore::kPlainDomain) {
    return {L"Q7Prefs_CoreExt SetValue",
            L"<q7prefs>" + xmlElement(L"appID", domain) + xmlElement(L"key", key) +
                xmlElement(L"value", value) +
                L"<encrypted>false</encrypted><persist>true</persist>" + scopeElement(scope) +
                L"</q7prefs>"};
}

// A self-update's progress, as the service reports it.
inline std::wstring progress(int value, const std::wstring& status = L"running",
                             const std::wstring& more = L"") {
    return L"<data>" + more + L"<ProgressInfo><status>" + status + L"</status><progressVal>" +
           std::to_wstring(value) + L"</progressVal></ProgressInfo></data>";
}

// Starts the progress that moves by itself until the real one overtakes it.
inline std::wstring installationStart(int value) {
    return progress(value, L"running",
                    L"<IPCPackageInstallationStart>true</IPCPackageInstallationStart>");
}

inline Sent clearLogicsCache(const std::wstring& global) {
    return {L"Q7Container_BL ClearPrefCache", buildXml(L"<message/>", {{L"global", global}})};
}

}  // namespace vantix::test
