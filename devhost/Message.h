#pragma once

#include <string>
#include <string_view>

#include "vantix/Applet.h"

namespace vantix::devhost {

inline constexpr wchar_t kAppletId[] = L"Q7Container_UINative";
inline constexpr wchar_t kAppletInstance[] = L"native-1";

inline constexpr wchar_t kAnalyticsId[] = L"Analytics_CoreExt";
inline constexpr wchar_t kBrowserId[] = L"ZIV_UIX";
inline constexpr wchar_t kBusinessLogicId[] = L"Q7Container_BL";
inline constexpr wchar_t kBusinessLogicInstance[] = L"logic-1";
inline constexpr wchar_t kLocalizationId[] = L"LocManager_CoreExt";
inline constexpr wchar_t kPreferencesId[] = L"Q7Prefs_CoreExt";
inline constexpr wchar_t kTrayNotificationsId[] = L"TrayNotificationManager_CoreExt";
inline constexpr wchar_t kUiCoreId[] = L"Q7Container_UICore";

// Target types that are an address by themselves.
inline constexpr wchar_t kCore[] = L"Core";
inline constexpr wchar_t kCommandCenter[] = L"CmdCtr";
inline constexpr wchar_t kHostProcess[] = L"ProcessExe";

struct Identity {
    std::wstring id{};
    std::wstring version{};
    std::wstring instance{};

    bool operator==(const Identity&) const = default;
};

// A message that owns its texts. Unless told otherwise it is a synchronous one to the applet.
struct Message {
    std::wstring name{};
    std::wstring xml{};
    Identity source{};
    std::wstring targetType = L"Applet";
    Identity target{kAppletId, L"1.0", kAppletInstance};
    bool isAsync = false;
    bool mainThread = false;

    // No text of the command may be null.
    static Message from(const HostCommand& command);

    // Points into this message.
    HostCommand toCommand() const;

    // An applet's id, or the target type for the parts of the host.
    const std::wstring& receiver() const {
        return targetType == L"Applet" ? target.id : targetType;
    }
};

// Whether the applet may open a window or a menu for a message of this name.
bool needsUiThread(std::wstring_view name);

}  // namespace vantix::devhost
