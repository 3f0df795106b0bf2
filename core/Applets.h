// Who there is to talk to.
#pragma once

#include <string>

namespace vantix {

namespace applet {

inline constexpr wchar_t kVersion[] = L"1.0";  // of all of these

inline constexpr wchar_t kSelf[] = L"Q7Container_UINative";
inline constexpr wchar_t kBusinessLogic[] = L"Q7Container_BL";
inline constexpr wchar_t kUICore[] = L"Q7Container_UICore";
inline constexpr wchar_t kContainerUI[] = L"Q7Container_UI";
inline constexpr wchar_t kBrowserViews[] = L"ZIV_UIX";
inline constexpr wchar_t kPreferences[] = L"Q7Prefs_CoreExt";
inline constexpr wchar_t kLocalization[] = L"LocManager_CoreExt";
inline constexpr wchar_t kAnalytics[] = L"Analytics_CoreExt";
inline constexpr wchar_t kTrayNotifications[] = L"TrayNotificationManager_CoreExt";
inline constexpr wchar_t kHomePanel[] = L"HomePanel_UI";

}  // namespace applet

// The values of a command's `targetType`.
namespace target {

inline constexpr wchar_t kApplet[] = L"Applet";
inline constexpr wchar_t kCore[] = L"Core";
inline constexpr wchar_t kCommandCenter[] = L"CmdCtr";
inline constexpr wchar_t kHostProcess[] = L"ProcessExe";

}  // namespace target

// The suite's background service.
namespace service {

inline constexpr wchar_t kId[] = L"PLOV";  // at the command centre
inline constexpr wchar_t kExecutable[] = L"Morva Desktop Service.exe";
inline constexpr wchar_t kBrokerExecutable[] = L"MorvaIPCBroker.exe";

}  // namespace service

struct AppletIdentity {
    std::wstring id{};
    std::wstring version{};
    std::wstring instanceId{};

    bool operator==(const AppletIdentity&) const = default;

    // With the empty parts taken from another identity.
    AppletIdentity completedFrom(const AppletIdentity& other) const {
        return {id.empty() ? other.id : id, version.empty() ? other.version : version,
                instanceId.empty() ? other.instanceId : instanceId};
    }
};

// One of the applets above.
inline AppletIdentity knownApplet(std::wstring id, std::wstring instanceId = {}) {
    return {std::move(id), applet::kVersion, std::move(instanceId)};
}

}  // namespace vantix
