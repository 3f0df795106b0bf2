#pragma once

namespace vantix::test {

// Every name that the applet answers to, kept apart from its own tables. Tests count from here.
// clang-format off
inline constexpr const wchar_t* kMessageNames[] = {
    L"ActiveContainer", L"AdminOxaPreferences", L"any.plov.app.Launched",
    L"ApplyStageRedirectedColour", L"ChangeNotificationIcon", L"ClearPrefCache",
    L"CreateGeneralPrefsMetaData", L"CreateGeneralPrefsView", L"CreateKdpView", L"CreateOXAView",
    L"CreatePreferenceWindow", L"CreateType3KdpView", L"DestroyKdpView", L"DisableMainWindowToHide",
    L"DisablePreferences", L"DisableQuit", L"DisableSignOut", L"DoSelfUpdate",
    L"EnableMainWindowToHide", L"EnablePreferences", L"EnableQuit", L"EnableSignOut",
    L"ErrorDialogAcceptClick", L"ErrorDialogCancelClick", L"FetchOxaPreferences", L"FilesEnabled",
    L"GetApplicationVersion", L"getHelpInitialization", L"GetLocalizedString",
    L"GetMainWindowClientViewPtr", L"GetMainWindowPtr", L"GetNetworkPreferences", L"GetOSLocale",
    L"GetPreferenceValueForKey", L"GetPropertyValue", L"GetUserProfileXml", L"GetWindowSizeMode",
    L"GetWindowState", L"GoOffline", L"HandleMessagesFromSelfUpdateDeprecatedBanner",
    L"HandleMessgeFromGeneralPrefView", L"HandleSettingsClick", L"HandleTopNavDrag", L"HideKdpView",
    L"HideOXAView", L"HidePreferencesView", L"HideStatusBar", L"HideType3KdpView",
    L"HideWaitingSpinner", L"HideWaitingSpinner2", L"HideWindow", L"InitView",
    L"IsMenuItemWithContextEnabled", L"IsModalAlertVisible", L"IsOxaLoginScreenShown",
    L"IsQuitEnabled", L"IsWindowVisible", L"KafAutoMountEnabled", L"KafOxaEnabled",
    L"KafOxaPreferences", L"KDPErrorRetry", L"onDOCReady", L"onDOMReady", L"OnFetchCredentialFound",
    L"OnFetchCredentialsFailed", L"OnMountFailed", L"onNetworkPreferencesResponse",
    L"OnOxaDriveMounted", L"OnOxaDriveUnMounted", L"OnOxaLoginScreenLoaded",
    L"OnQuitConfirmationDone", L"OnRenderProcessTerminated", L"onSignOutClicked",
    L"OnUIQuitConfirmation", L"OnUIQuitConfirmationCancel", L"OnUIRelaunchConfirmation",
    L"OnUIRelaunchConfirmationCancel", L"OnUnMountFailed", L"OnUriHandlerFailed", L"OpenAsWindow",
    L"OpenHelpLink", L"OxaLoginSuccess", L"OXASignInEventHandle", L"OxaUriHandlerMount",
    L"PeriodicRefresh", L"PreQLNCStartedUp", L"ProxyDialogSubmitClick", L"qlui.app.PingResponse",
    L"QLUiErrorHandler", L"QLUiErrorInitialized", L"Quit", L"relaunchWithoutConfirm",
    L"RelaunchWorkflow", L"RemoveBottomBarWithClose", L"repairInstallation",
    L"SelfUpdateEventHandle", L"SelfUpdateMessage", L"SendToNotificationCenter",
    L"setQuitConfirmationDone", L"ShouldEnableUR", L"ShouldShowQuitDialog", L"ShowAlert",
    L"ShowAlertWithList", L"ShowAuthenticationPrompt", L"ShowBottomBarWithClose",
    L"ShowContainerWindow", L"ShowContinueOfflineBar", L"ShowFileOpenDialog",
    L"ShowFileOpenDialogWithData", L"ShowingPanelPreferences", L"ShowingPreferences",
    L"ShowKdpErrorDialog", L"ShowKdpView", L"ShowOXAView", L"ShowProxyDialog", L"ShowQuitDialog",
    L"ShowReLaunchDialog", L"ShowStatusBar", L"ShowTab", L"ShowTrayNotification",
    L"ShowTrayNotificationIcon", L"ShowType3KdpView", L"ShowUpdateDialog", L"ShowWaitingSpinner",
    L"SignInComplete", L"SignOutComplete", L"StatusBarEventHandler", L"SUUpdateCanceled",
    L"SUUpdateSelected", L"SwitchTab", L"UICreationFailed", L"UpdateAccessToken",
    L"updateAlwaysUpToDateCheckBox", L"UpdateDock", L"UpdateOXAView", L"UpdateUserProfileXml",
    L"UserContextData",
};
// clang-format on

}  // namespace vantix::test
