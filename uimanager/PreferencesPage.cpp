// What the UIManager does with the clicks on the general preferences page and on the self-update
// deprecation banner.
#include "core/AnalyicsClient.h"
#include "core/ApplicationContext.h"
#include "support/StringUtils.h"
#include "uimanager/AssetDrive.h"
#include "uimanager/UIManager.h"

namespace vantix {
namespace {

constexpr wchar_t kPageMessage[] = L"ManageGeneralPreferences";
constexpr wchar_t kLearnMoreAction[] = L"selfUpdateDeprecatedLearnMoreClicked";

void learnMoreFrom(const wchar_t* place) {
    prefs().openSelfUpdateLearnMore();
    AnalyicsClient(appContext())
        .sendEvent(event::kBannerLinkClick, {}, {{L"Click_Through", place}});
}

// The confirmation is a dialog, so it goes through the host to the UI thread.
void requestSignOut() {
    Command command = Command::toApplet(knownApplet(applet::kSelf), L"onSignOutClicked");
    command.mainThread = true;
    appContext().gateway->sendAsyncMessageToApplet(command);
}

void switchOxaLogin(const std::wstring& value) {
    prefs().setCached(pref::kLoginToOxaAssets, value);
    if (value == L"true")
        requestOxaSignIn();
    else
        requestOxaSignOut();
    prefs().setPref(pref::kLoginToOxaAssets, value);
}

void toggleOxaMount() {
    if (queryOxaDriveMounted().empty())
        requestOxaMount();
    else
        requestOxaUnmount();
}

void showOxaSettings() {
    prefs().loadOxaPreferences();
    const OxaSettings settings = getEffectiveOxaSettings();
    XMLParser notice(L"<data/>");
    const XmlElement root = notice.root();
    notice.addFields(
        root, {{L"messageName", L"ShowOXAPreferenceDialog"},
               {L"hostName", settings.host},
               {L"portNumber", settings.port},
               {L"oxaUseSSL", settings.usessl},
               {L"isOxaDriveMounted", StringUtils::BoolToString(!queryOxaDriveMounted().empty())}});

    const DWORD drivesInUse = GetLogicalDrives();
    const DriveChoice choice = chooseDrive(drivesInUse, settings.drive, queryOxaDriveMounted());
    notice.addChildToNode(L"driveToMount", choice.driveToMount, root);
    const XmlElement letters = notice.addElement(root, L"OxaDriveLetters");
    for (const std::wstring& letter : choice.letters)
        notice.addChildToNode(L"driveLetter", letter, letters);
    UIManager::getInstance().sendMessageToUI(kPageMessage, notice.xml());
}

std::wstring saveOxaSettings(const XMLParser& message) {
    // The page gets this one text for three of the four fields.
    constexpr wchar_t kNoHostName[] = L"Failed to parse OXA Preferences hostName";
    std::wstring host;
    std::wstring port;
    std::wstring drive;
    std::wstring usessl;
    if (!message.stringValueForXQuery(L"//hostName", host))
        return kNoHostName;
    if (!message.stringValueForXQuery(L"//portNumber", port))
        return L"Failed to parse OXA Preferences portNumber";
    if (!message.stringValueForXQuery(L"//driveLetter", drive) ||
        !message.stringValueForXQuery(L"//useSSL", usessl))
        return kNoHostName;
    // Stored as they come, empty ones too.
    setOxaHost(host);
    setOxaPort(port);
    setOxaDrive(drive);
    setOxaUseSsl(usessl);
    prefs().saveOxaPreferences();
    return kSuccess;
}

using Value = const std::wstring&;

struct PageAction {
    const wchar_t* name;
    void (*run)(Value);
};

constexpr PageAction kPageActions[] = {
    {L"launchAtLogin", [](Value value) { prefs().setPref(pref::kLaunchAtLogin, value); }},
    {L"attachWindowToMenuBar", [](Value value) { prefs().setPref(pref::kAttachWindow, value); }},
    {L"showNotifications", [](Value value) { prefs().setPref(pref::kShowNotifications, value); }},
    {L"mountAtLogin", [](Value value) { prefs().setPref(pref::kMountAtLogin, value); }},
    {L"alwaysUpToDate",
     [](Value value) {
         prefs().setPref(pref::kAlwaysUpToDate, value == L"true" ? L"ON" : L"OFF");
     }},
    {L"oxaLogin", switchOxaLogin},
    {L"signOut", [](Value) { requestSignOut(); }},
    {L"versionStringClicked", [](Value) { prefs().openReleaseNotes(); }},
    {L"manageAccountClicked", [](Value) { prefs().manageAccount(); }},
    {kLearnMoreAction, [](Value) { learnMoreFrom(L"Preferences"); }},
    {L"mountOXAAssets", [](Value) { toggleOxaMount(); }},
    {L"signOutFromOXA", [](Value) { requestOxaSignOut(); }},
    {L"oxaAccountPrefClick", [](Value) { showOxaSettings(); }},
    {L"handleOXACancel", [](Value) { appContext().oxaLoginScreenShown = false; }},
    {L"fetchOXACredential", [](Value) { fetchOxaCredentials(); }},
};

}  // namespace

std::wstring UIManager::HandleMessgeFromGeneralPrefView(const std::wstring& xmlData) {
    logger.detail(L"HandleMessgeFromGeneralPrefView....%s", xmlData);
    const XMLParser message(xmlData);
    std::wstring name;
    std::wstring value;
    if (!message || !message.stringValueForXQuery(L"//UserAction", name) ||
        !message.stringValueForXQuery(L"//Value", value))
        return kFailure;

    if (name == L"saveOXAPreferences")
        return saveOxaSettings(message);
    for (const PageAction& action : kPageActions) {
        if (name == action.name)
            action.run(value);
    }
    return kSuccess;
}

std::wstring UIManager::HandleMessagesFromSelfUpdateDeprecatedBanner(const std::wstring& xmlData) {
    logger.detail(L"HandleMessagesFromSelfUpdateDeprecatedBanner....%s", xmlData);
    const XMLParser message(xmlData);
    std::wstring action;
    if (!message || !message.stringValueForXQuery(L"//UserAction", action))
        return kFailure;

    if (action == kLearnMoreAction) {
        learnMoreFrom(L"Banner");
    } else if (action == L"selfUpdateDeprecatedCancelClicked") {
        prefs().setCached(pref::kBannerDismissed, L"true");
        prefs().plainClient.setValue(pref::kBannerDismissed, L"true");
        AnalyicsClient(appContext()).sendEvent(event::kBannerClose);
    }
    return kSuccess;
}

void UIManager::notifyPreferencesPage(const std::wstring& messageName) const {
    sendMessageToUI(kPageMessage, buildXml(L"<data/>", {{L"messageName", messageName}}));
}

}  // namespace vantix
