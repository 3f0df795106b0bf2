// The asset server's sign-in panel and settings, and the outcomes of the requests to mount it.
#include "handlers/Handlers.h"
#include "native/AlertManager.h"
#include "uimanager/AssetDrive.h"

namespace vantix {
namespace {

constexpr std::int64_t kAccessErrors[] = {
    ERROR_ACCESS_DENIED,       ERROR_BAD_DEV_TYPE,  ERROR_INVALID_PASSWORD,
    ERROR_CANNOT_OPEN_PROFILE, ERROR_LOGON_FAILURE, ERROR_BAD_USERNAME,
};

constexpr std::int64_t kNetworkErrors[] = {
    ERROR_BAD_NET_NAME, ERROR_BUSY,        ERROR_INVALID_ADDRESS, ERROR_NO_NET_OR_BAD_PATH,
    ERROR_BAD_PROVIDER, ERROR_BAD_PROFILE, ERROR_EXTENDED_ERROR,  ERROR_NO_NETWORK,
};

// Nobody waits for its answer.
void showFailure(const std::wstring& heading) {
    appContext().alertManager->showUnqueued({.title = localized(L"$$$/QLNC/OxaPreferenceString"),
                                             .heading = heading,
                                             .okText = localized(L"$$$/QLNC/Ok")});
}

// Failures come in bursts. Runs `show` unless one is on screen already.
template <class Show>
void oneAlertAtATime(Show show) {
    std::atomic<bool>& shown = appContext().oxaAlertShown;
    if (shown.exchange(true))
        return;
    const ScopeExit closed([&] { shown = false; });
    show();
}

std::wstring mountErrorText(std::int64_t code) {
    if (std::ranges::count(kAccessErrors, code) > 0)
        return localized(L"$$$/QLNC/OxaAccessDenied");
    if (std::ranges::count(kNetworkErrors, code) > 0)
        return localized(L"$$$/QLNC/OxaNetworkError");
    return localized(L"$$$/QLNC/OxaMountUnknownError");
}

std::wstring onMountFailed(const Command& command) {
    const std::wstring heading =
        mountErrorText(StringUtils::StringToInt64(payloadText(command, L"//MountError/Error")));
    oneAlertAtATime([&] { showFailure(heading); });
    ui().notifyPreferencesPage(L"OnOxaMountFailed");
    appContext().oxaMountInProgress = false;
    return kSuccess;
}

std::wstring onUnmountFailed(const Command&) {
    showFailure(localized(L"$$$/QLNC/OxaUnMountUnknownError"));
    return kSuccess;
}

std::wstring onUriHandlerFailed(const Command&) {
    oneAlertAtATime([] {
        appContext().oxaMountInProgress = false;
        showFailure(localized(L"$$$/QLNC/OxaInvalidUriPath"));
    });
    return kSuccess;
}

std::wstring onFetchCredentialsFailed(const Command& command) {
    appContext().localizedStrings->loadAll();
    const std::wstring heading =
        appContext().localize(L"$$$/QLNC/" + payloadText(command, L"//FetchCredentialError/Error"));
    oneAlertAtATime([&] { showFailure(heading); });
    ui().notifyPreferencesPage(command.message);
    return kSuccess;
}

std::wstring relayToPage(const Command& command) {
    ui().notifyPreferencesPage(command.message);
    return kSuccess;
}

std::wstring onLoginSuccess(const Command& command) {
    ui().notifyPreferencesPage(command.message);
    appContext().oxaLoginScreenShown = false;
    return kSuccess;
}

std::wstring onUriHandlerMount(const Command&) {
    sendOxaPreferenceToBL();
    if (!appContext().oxaEnabled) {
        handlerLog.warning(L"OxaUriHandlerMount result Failure");
        return kSuccess;
    }
    appContext().oxaMountInProgress = true;
    prefs().setPref(pref::kLoginToOxaAssets, kTrue);
    ui().notifyPreferencesPage(L"EnableLoginToOXACheckBox");
    return kSuccess;
}

std::wstring createOXAView(const Command&) {
    handlerLog.trace(L"CreateOXAView");
    appContext().localizedStrings->loadAll();
    ui().createOXAView();
    return kTrue;
}

std::wstring updateOXAView(const Command& command) {
    handlerLog.trace(L"UpdateOXAView");
    const std::wstring errorType = payloadText(command, L"//OxaViewXml/errorType");
    handlerLog.trace(L"errorType = %s", errorType);
    ui().updateOXAView(errorType);
    return kTrue;
}

template <bool kShown>
std::wstring showOXAView(const Command&) {
    if constexpr (kShown)
        handlerLog.trace(L"ShowOXAView");
    else
        handlerLog.trace(L"HideOXAView");
    appContext().oxaLoginScreenShown = kShown;
    ui().showOXAView(kShown);
    return kTrue;
}

std::wstring isLoginScreenShown(const Command&) {
    return StringUtils::BoolToString(appContext().oxaLoginScreenShown);
}

std::wstring onLoginScreenLoaded(const Command&) {
    return kSuccess;
}

std::wstring fetchPreferences(const Command&) {
    return effectiveOxaSettingsXml(L"<OxaPreferences/>");
}

std::wstring setFeatureEnabled(const Command& command) {
    const bool enabled = payloadText(command, L"//value") == kTrue;
    appContext().oxaEnabled = enabled;
    handlerLog.trace(L"KafOxaEnabled %d", enabled);
    return kTrue;
}

std::wstring setAutoMountEnabled(const Command& command) {
    appContext().oxaAutoMountEnabled = payloadText(command, L"//value") == kTrue;
    return kTrue;
}

// Where the feature service and the administrator put each field of their settings.
struct OxaSettingsPaths {
    XmlPath host, port, drive, usessl, damroot;
};

constexpr OxaSettingsPaths kFeatureSettingsPaths{
    L"//KafOxaPreferences/oxaHost", L"//KafOxaPreferences/oxaPort", L"//KafOxaPreferences/oxaDrive",
    L"//KafOxaPreferences/oxaUseSsl", L"//KafOxaPreferences/damRoot"};

constexpr OxaSettingsPaths kAdminSettingsPaths{
    L"//AdminOxaPrefs/oxaHost", L"//AdminOxaPrefs/oxaPort", L"//AdminOxaPrefs/oxaDrive",
    L"//AdminOxaPrefs/oxaUseSsl", L"//AdminOxaPrefs/oxaDamRoot"};

// Stored whole, missing fields included. The user's content root goes back to the default too.
void storeOxaSettings(Guarded<OxaSettings>& into, const std::wstring& xml,
                      const OxaSettingsPaths& paths) {
    const XMLParser payload(xml);
    into.set({.host = payload.textAt(paths.host),
              .port = payload.textAt(paths.port),
              .drive = payload.textAt(paths.drive),
              .usessl = payload.textAt(paths.usessl),
              .damroot = payload.textAt(paths.damroot)});
    appContext().userOxaSettings.with([](OxaSettings& user) { user.damroot = kDefaultDamRoot; });
}

std::wstring setFeaturePreferences(const Command& command) {
    storeOxaSettings(appContext().featureOxaSettings, command.xmlData, kFeatureSettingsPaths);
    return kTrue;
}

std::wstring setAdminPreferences(const Command& command) {
    storeOxaSettings(appContext().adminOxaSettings, command.xmlData, kAdminSettingsPaths);
    return kTrue;
}

constexpr HandlerEntry kHandlers[] = {
    {L"CreateOXAView", createOXAView},
    {L"UpdateOXAView", updateOXAView},
    {L"ShowOXAView", showOXAView<true>},
    {L"HideOXAView", showOXAView<false>},
    {L"IsOxaLoginScreenShown", isLoginScreenShown},
    {L"OnOxaLoginScreenLoaded", onLoginScreenLoaded},
    {L"OxaLoginSuccess", onLoginSuccess},
    {L"OnOxaDriveMounted", relayToPage},
    {L"OnOxaDriveUnMounted", relayToPage},
    {L"OnFetchCredentialFound", relayToPage},
    {L"OnMountFailed", onMountFailed},
    {L"OnUnMountFailed", onUnmountFailed},
    {L"OnUriHandlerFailed", onUriHandlerFailed},
    {L"OnFetchCredentialsFailed", onFetchCredentialsFailed},
    {L"OxaUriHandlerMount", onUriHandlerMount},
    {L"FetchOxaPreferences", fetchPreferences},
    {L"KafOxaEnabled", setFeatureEnabled},
    {L"KafAutoMountEnabled", setAutoMountEnabled},
    {L"KafOxaPreferences", setFeaturePreferences},
    {L"AdminOxaPreferences", setAdminPreferences},
};

}  // namespace

HandlerTable assetDriveHandlers() {
    return kHandlers;
}

void tryAutomount(const FlowEnd& ends) {
    appContext().oxaAutoMountAttempted = true;
    handlerLog.trace(L"TryAutomount result %d", prefs().autoMountOxaDrive(ends));
}

}  // namespace vantix
