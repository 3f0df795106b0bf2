#pragma once

#include "core/Applets.h"

namespace vantix {

enum class PrefScope { User, Global };

// A preference with the default that every read passes to the store.
struct PrefRequest {
    const wchar_t* key;
    const wchar_t* defaultValue;
    PrefScope scope;

    constexpr PrefRequest withDefault(const wchar_t* other) const { return {key, other, scope}; }
};

namespace pref {

inline constexpr wchar_t kPlainDomain[] = L"com.morva.qln";
inline constexpr PrefRequest kLaunchAtLogin{L"launchAtLogin", L"true", PrefScope::Global};
inline constexpr PrefRequest kShowIconInMenuBar{L"showIconInMenuBar", L"true", PrefScope::User};
inline constexpr PrefRequest kAttachWindow{L"attachWindowToMenuBar", L"false", PrefScope::Global};
inline constexpr PrefRequest kShowOSNotifications{L"showOSNotifications", L"true", PrefScope::User};
inline constexpr PrefRequest kShowNotifications{L"showNotifications", L"true", PrefScope::User};
inline constexpr PrefRequest kLoginToOxaAssets{L"loginToOxaAssets", L"false", PrefScope::Global};
inline constexpr PrefRequest kMountAtLogin{L"mountAtLogin", L"false", PrefScope::Global};
inline constexpr PrefRequest kLastTabVisited{L"lastTabVisited", applet::kHomePanel,
                                             PrefScope::User};
inline constexpr PrefRequest kQuitShown{L"quitShownToUser", L"0", PrefScope::User};
inline constexpr PrefRequest kRelaunchShown{L"relaunchShownToUser", L"0", PrefScope::User};
inline constexpr PrefRequest kBannerDismissed{L"selfUpdateDeprecatedBannerCancelClicked", L"false",
                                              PrefScope::User};
// The preferences page has a switch for it, but nothing reads or writes it.
inline constexpr PrefRequest kCreateFinderSidebar{L"createFinderSidebar", L"", PrefScope::Global};

inline constexpr wchar_t kContainerDomain[] = L"com.morva.qln.container";
inline constexpr PrefRequest kAlwaysUpToDate{L"keepAppAlwaysUpToDate", L"ON", PrefScope::Global};

inline constexpr wchar_t kOxaDomain[] = L"com.morva.qln.oxa";
inline constexpr PrefRequest kOxaHost{L"oxaHost", L"", PrefScope::User};
inline constexpr PrefRequest kOxaPort{L"oxaPort", L"", PrefScope::User};
inline constexpr PrefRequest kOxaDrive{L"oxaDrive", L"", PrefScope::User};
inline constexpr PrefRequest kOxaUseSsl{L"useSsl", L"", PrefScope::User};

}  // namespace pref
}  // namespace vantix
