#include "core/PrefsManager.h"

#include "core/AnalyicsClient.h"
#include "core/ApplicationContext.h"
#include "native/AlertManager.h"
#include "support/ProcessUtils.h"
#include "uimanager/AssetDrive.h"

namespace vantix {
namespace {

constexpr PrefRequest kLoadedPrefs[] = {
    pref::kLaunchAtLogin,       pref::kShowIconInMenuBar, pref::kAttachWindow,
    pref::kShowOSNotifications, pref::kShowNotifications, pref::kLoginToOxaAssets,
    pref::kMountAtLogin,        pref::kLastTabVisited,    pref::kQuitShown.withDefault(L"ON"),
    pref::kBannerDismissed,
};

bool isAlwaysUpToDate(const PrefRequest& pref) {
    return std::wstring_view(pref.key) == pref::kAlwaysUpToDate.key;
}

}  // namespace

PrefsManager::PrefsManager(ApplicationContext& context)
    : plainClient(*context.gateway, {.appID = pref::kPlainDomain}),
      oxaClient(*context.gateway, {.appID = pref::kOxaDomain}),
      containerClient(*context.gateway, {.appID = pref::kContainerDomain}),
      context_(context) {}

void PrefsManager::loadDefaults(const FlowEnd* ends) {
    // A page reads the cache as soon as this returns, so for a page it runs whole, after the quit
    // too. A sign-in that has ended leaves the rest as it was, for the next page or sign-in.
    for (const PrefRequest& pref : kLoadedPrefs) {
        if (ends && (*ends)())
            return;
        getPref(pref);
    }
    if (!ends || !(*ends)())
        loadOxaPreferences();
}

void PrefsManager::getPref(const PrefRequest& pref) {
    setCached(pref, (isAlwaysUpToDate(pref) ? containerClient : plainClient).getValue(pref));
}

void PrefsManager::setPref(const PrefRequest& pref, const std::wstring& value) {
    setCached(pref, value);
    if (isAlwaysUpToDate(pref)) {
        context_.businessLogic.post(bl::kUpdateSelfUpdateCheckBox,
                                    buildXml(L"<message/>", {{L"state", value}}));
        return;
    }
    plainClient.setValue(pref, value);
    context_.businessLogic.sendMessage(
        bl::kClearPrefCache,
        buildXml(L"<message/>", {{L"global", pref.scope == PrefScope::Global ? L"1" : L"0"}}));
}

std::wstring PrefsManager::cached(const PrefRequest& pref) const {
    return cache_.with([&](const TextMap& cache) {
        const auto found = cache.find(pref.key);
        return found == cache.end() ? std::wstring() : found->second;
    });
}

void PrefsManager::setCached(const PrefRequest& pref, const std::wstring& value) {
    cache_.with([&](TextMap& cache) { cache[pref.key] = value; });
}

void PrefsManager::loadOxaPreferences() {
    const auto load = [this](const PrefRequest& pref) {
        std::wstring value = oxaClient.getValue(pref);
        setCached(pref, value);
        return value;
    };
    setUserOxaSettings({.host = load(pref::kOxaHost),
                        .port = load(pref::kOxaPort),
                        .drive = load(pref::kOxaDrive),
                        .usessl = load(pref::kOxaUseSsl)});
}

void PrefsManager::saveOxaPreferences() const {
    const OxaSettings settings = context_.userOxaSettings.get();
    oxaClient.setValue(pref::kOxaHost, settings.host);
    oxaClient.setValue(pref::kOxaPort, settings.port);
    oxaClient.setValue(pref::kOxaUseSsl, settings.usessl);
    oxaClient.setValue(pref::kOxaDrive, settings.drive);
}

bool PrefsManager::autoMountOxaDrive(const FlowEnd& ends) const {
    if (cached(pref::kLoginToOxaAssets) == L"true" && cached(pref::kMountAtLogin) == L"true" &&
        queryOxaDriveMounted().empty() && !ends())
        requestOxaAutoMount();
    return false;
}

std::wstring PrefsManager::getNetworkPreferencesXml() const {
    return context_.networkPreferences.get().toXml();
}

void PrefsManager::manageAccount() const {
    context_.businessLogic.sendMessage(bl::kLaunchKdpJumpUrl,
                                       context_.localize(L"$$$/QLNC/ManageAccountURL"));
    AnalyicsClient(context_).sendEvent(event::kPreferencesPanel, {},
                                       {{L"General_Link_Click", L"Account_Management"}});
}

void PrefsManager::openSelfUpdateLearnMore() const {
    context_.businessLogic.sendMessage(
        bl::kLaunchKdpJumpUrl, context_.localize(L"$$$/QLNC/SelfUpdateDeprecatedLearnMoreURL"));
}

void PrefsManager::openHelp() const {
    ProcessUtils::OpenURLInBrowser(context_.localize(L"$$$/QLNC/QLN_GoURL_Help_default"));
}

void PrefsManager::openReleaseNotes() const {
    ProcessUtils::OpenURLInBrowser(context_.localize(L"$$$/QLNC/QLN_GoURL_Release_Notes"));
}

void PrefsManager::confirmSignOut() {
    if (signOutAlertShowing_.exchange(true))
        return;
    const ScopeExit done([this] { signOutAlertShowing_ = false; });
    context_.alertManager->showAlert({.heading = context_.localize(L"$$$/QLNC/SignOut1") + L'\n',
                                      .subHeading = context_.localize(L"$$$/QLNC/SignOut3"),
                                      .iconType = AlertWithList::Icon::Confirmation,
                                      .onActionMessage = bl::kSignOut,
                                      .sendViaMainThread = true,
                                      .okText = context_.localize(L"$$$/QLNC/lumo/Btn_SignOut"),
                                      .cancelText = context_.localize(L"$$$/QLNC/Cancel"),
                                      .receiver = context_.businessLogic.identity()});
}

}  // namespace vantix
