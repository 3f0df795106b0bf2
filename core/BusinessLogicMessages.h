// What this applet sends to the business-logic applet under a fixed name. Alert answers, and the
// messages of views and update dialogs, go there under names that arrive with them.
#pragma once

namespace vantix::bl {

// Questions, all synchronous.
inline constexpr wchar_t kFetchDefaultPanel[] = L"FetchDefaultPanel";  // a tab's id, or empty
inline constexpr wchar_t kGetPanelMenuList[] = L"GetPanelMenuList";    // <PanelMenuLists>
inline constexpr wchar_t kGetUserProfileXml[] = L"GetUserProfileXml";  // <profileData>, "Undefined"
inline constexpr wchar_t kIsSelfUpdateAvailable[] = L"isSelfUpdateAvailable";  // "true" while so
inline constexpr wchar_t kIsOxaDriveMounted[] = L"IsOxaDriveMounted";  // the letter, or empty

// Forwarded as they came.
inline constexpr wchar_t kKdpErrorRetry[] = L"KDPErrorRetry";
inline constexpr wchar_t kRelaunchWorkflow[] = L"RelaunchWorkflow";

// Of the rest, the answer is dropped. The life cycle:
inline constexpr wchar_t kAppletRegistration[] = L"qlnc.core.AppletRegistration";
inline constexpr wchar_t kAppletUnRegistration[] = L"qlnc.core.AppletUnRegistration";
inline constexpr wchar_t kOnUILaunch[] = L"OnUILaunch";
inline constexpr wchar_t kStartSignInWorkflow[] = L"StartSignInWorkflow";
inline constexpr wchar_t kRelaunchConfirmationDone[] = L"RelaunchConfirmationDone";
inline constexpr wchar_t kQuit[] = L"Quit";
inline constexpr wchar_t kOnRenderProcessTerminated[] = L"OnRenderProcessTerminated";
inline constexpr wchar_t kErrorDialogAcceptClick[] = L"ErrorDialogAcceptClick";
inline constexpr wchar_t kErrorDialogCancelClick[] = L"ErrorDialogCancelClick";

// Preferences and analytics:
inline constexpr wchar_t kClearPrefCache[] = L"ClearPrefCache";
inline constexpr wchar_t kUpdateSelfUpdateCheckBox[] = L"updateSelfUpdateCheckBoxEnum";
inline constexpr wchar_t kLaunchKdpJumpUrl[] = L"LaunchKDPJumpURL";
inline constexpr wchar_t kProxyDataBroadcast[] = L"ProxyDataBroadcast";
inline constexpr wchar_t kProxyScrimHiddenBroadcast[] = L"ProxyScrimHiddenBroadcast";
inline constexpr wchar_t kSendAnalyticsForVorn[] = L"SendAnalyticsForVorn";

// The tray icon, alerts, menus and panels:
inline constexpr wchar_t kResetPanelsNotificationIconState[] = L"ResetPanelsNotificationIconState";
inline constexpr wchar_t kShowNextScrim[] = L"showNextScrim";
inline constexpr wchar_t kOnUpdateConfirmation[] = L"OnUpdateConfirmation";
inline constexpr wchar_t kSignOut[] = L"SignOut";
inline constexpr wchar_t kContainerMenuItemClicked[] = L"ContainerMenuItemClicked";
inline constexpr wchar_t kForceQuit[] = L"ForceQuit";
inline constexpr wchar_t kInit[] = L"Init";  // to each panel's own business logic

// The asset drive:
inline constexpr wchar_t kOnSignInOxa[] = L"OnSignInOxa";
inline constexpr wchar_t kOnSignOutOxa[] = L"OnSignOutOxa";
inline constexpr wchar_t kOnMountOxaAssets[] = L"OnMountOxaAssets";
inline constexpr wchar_t kOnUnMountOxaAssets[] = L"OnUnMountOxaAssets";
inline constexpr wchar_t kOxaAutoMountOnUiLaunch[] = L"OxaAutoMountOnUiLaunch";
inline constexpr wchar_t kSendOxaPreferenceToBL[] = L"SendOxaPreferenceToBL";
inline constexpr wchar_t kFetchUserCredentials[] = L"FetchUserCredentials";

}  // namespace vantix::bl
