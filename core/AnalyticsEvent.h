#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vantix {

// The suite's event codes. This applet sends some of them.
namespace event {

inline constexpr wchar_t kDesktopAppLaunch[] = L"QLNC_DESKTOPAPP_LAUNCH";
inline constexpr wchar_t kHeadlessLaunch[] = L"QLNC_HEADLESS_VORN_LAUNCH";
inline constexpr wchar_t kSignInPrompt[] = L"QLNC_SIGN_IN_PROMPT";
inline constexpr wchar_t kSignInAction[] = L"QLNC_SIGN_IN_ACTION";
inline constexpr wchar_t kSignInLoaded[] = L"QLNC_SIGN_IN_LOADED";
inline constexpr wchar_t kSignInComplete[] = L"QLNC_SIGN_IN_COMPLETE";
inline constexpr wchar_t kEulaPrompt[] = L"QLNC_EULA_PROMPT";
inline constexpr wchar_t kEulaAccept[] = L"QLNC_EULA_ACCEPT";
inline constexpr wchar_t kEulaDecline[] = L"QLNC_EULA_DECLINE";
inline constexpr wchar_t kHomeVisit[] = L"QLNC_HOME_VISIT";
inline constexpr wchar_t kAppsVisit[] = L"QLNC_APPS_VISIT";
inline constexpr wchar_t kFilesVisit[] = L"QLNC_FILES_VISIT";
inline constexpr wchar_t kFontsVisit[] = L"QLNC_FONTS_VISIT";
inline constexpr wchar_t kAssetsVisit[] = L"QLNC_ASSETS_VISIT";
inline constexpr wchar_t kVistanoVisit[] = L"QLNC_VISTANO_VISIT";
inline constexpr wchar_t kTradanVisit[] = L"QLNC_TRADAN_VISIT";
inline constexpr wchar_t kPixoraVisit[] = L"QLNC_PIXORA_VISIT";
inline constexpr wchar_t kYvVisits[] = L"QLNC_YV_VISITS";
inline constexpr wchar_t kSignOut[] = L"QLNC_SIGN_OUT";
inline constexpr wchar_t kQuit[] = L"QLNC_QUIT";
inline constexpr wchar_t kMarketingContext[] = L"QLNC_MKT_CONTEXT";
inline constexpr wchar_t kSyncActionAndState[] = L"QLNC_SYNC_ACTION_AND_STATE";
inline constexpr wchar_t kSelfUpdateAction[] = L"QLNC_BOOTSTRAP_SELF_UPDATE_ACTION";
inline constexpr wchar_t kBootstrapStart[] = L"QLNC_BOOTSTRAP_INIT_START";
inline constexpr wchar_t kBootstrapFatalError[] = L"QLNC_BOOTSTRAP_INIT_FATAL_ERROR";
inline constexpr wchar_t kUnavoidableNoticeAction[] = L"QLNC_UNAVOIDABLENOTICE_ACTION";
inline constexpr wchar_t kPreferencesPanel[] = L"QLNC_PREFERENCES_PANEL";
inline constexpr wchar_t kBannerShown[] = L"QLNC_UPDATE_DEPRECATE_BANNER_SHOWN";
inline constexpr wchar_t kBannerLinkClick[] = L"QLNC_UPDATE_DEPRECATE_BANNER_LINK_CLICK";
inline constexpr wchar_t kBannerClose[] = L"QLNC_UPDATE_DEPRECATE_BANNER_CLOSE";
inline constexpr wchar_t kIconClicked[] = L"QLNC_QLICON_CLICKED";
inline constexpr wchar_t kAssetsSubTabClick[] = L"QLNC_ASSETS_SUBTAB_CLICK";

// The message that carries an event to the analytics applet.
inline constexpr wchar_t kSendMessage[] = L"qlnc.analytics.uvo.sendEvent";

}  // namespace event

struct AnalyticsEvent {
    using Params = std::vector<std::pair<std::wstring, std::wstring>>;

    Params params{};
    std::wstring eventCode{};
    // Each of these is left out when it is empty.
    std::wstring eventSubCode{};
    std::wstring userGuid{};
    std::wstring eventReqActionCode{};
    std::wstring userTID{};
    std::wstring blob{};

    // False, and nothing is added, when either is null.
    bool addParam(const wchar_t* name, const wchar_t* value);

    std::wstring toXml() const;
};

}  // namespace vantix
