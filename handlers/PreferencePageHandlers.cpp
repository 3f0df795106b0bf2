// The documents from which the HTML preferences window is drawn, and its messages.
#include "handlers/Handlers.h"
#include "uimanager/AssetDrive.h"

namespace vantix {
namespace {

using StringUtils::BoolToString;

std::wstring checkBox(bool checked) {
    return checked ? L"checked" : L"unchecked";
}

std::wstring checkBox(const PrefRequest& pref) {
    return checkBox(prefs().cached(pref) == kTrue);
}

// The pages pass "true" as the default, which shows as unchecked.
std::wstring readAlwaysUpToDate() {
    const std::wstring stored =
        prefs().containerClient.getValue(pref::kAlwaysUpToDate.withDefault(kTrue));
    return appContext().selfUpdateFeatureEnabled ? checkBox(stored == L"ON") : L"disabled";
}

std::wstring versionValue() {
    return appContext().productName + L' ' + appContext().displayProductVersion.get();
}

std::wstring isDriveMounted() {
    return BoolToString(!queryOxaDriveMounted().empty());
}

// There is no "false" form.
void addDeprecationState(XMLParser& page) {
    if (appContext().selfUpdateDeprecatedState)
        page.addFields(page.root(), {{L"selfUpdateDeprecatedStateAvailable", kTrue}});
}

std::wstring showingPreferences(const Command&) {
    const ApplicationContext& context = appContext();
    prefs().loadDefaults();
    const std::wstring alwaysUpToDate = readAlwaysUpToDate();
    const UserProfile profile = context.userProfile->get();

    XMLParser page(L"<data/>");
    page.addFields(page.root(),
                   {{L"versionValue", versionValue()},
                    {L"userName", profile.DisplayName},
                    {L"userId", profile.Email},
                    {L"launchAtLoginValue", checkBox(pref::kLaunchAtLogin)},
                    {L"attachWindowToMenuBar", checkBox(pref::kAttachWindow)},
                    {L"alwaysUpToDateValue", alwaysUpToDate},
                    {L"selfUpdateDeprecatedText", context.selfUpdateDeprecatedText.get()}});
    addDeprecationState(page);
    page.addFields(page.root(),
                   {{L"showAlwaysUptodateCheckBox", BoolToString(context.selfUpdateFeatureEnabled)},
                    {L"showNotificationsValue", checkBox(pref::kShowNotifications)},
                    {L"isOXAEnabled", BoolToString(context.oxaEnabled)},
                    {L"oxaLoginValue", checkBox(pref::kLoginToOxaAssets)},
                    {L"mountOXAAtLoginValue", checkBox(pref::kMountAtLogin)},
                    {L"createFinderValue", checkBox(pref::kCreateFinderSidebar)},
                    {L"isDriveMounted", isDriveMounted()}});
    return ui().sendMessageToUI(L"ShowingPreferences", page.xml());
}

std::wstring createGeneralPrefsView(const Command&) {
    ApplicationContext& context = appContext();
    context.localizedStrings->loadAll();
    prefs().loadDefaults();
    const std::wstring alwaysUpToDate = readAlwaysUpToDate();

    XMLParser page(L"<data/>");
    const XmlElement root = page.root();
    page.addFields(
        root, {{L"morvaID", localized(L"$$$/QLNC/MorvaID")},
               {L"version", localized(L"$$$/QLNC/Version")},
               {L"settings", localized(L"$$$/QLNC/SettingsTab")},
               {L"signOut", localized(L"$$$/QLNC/Signout")},
               {L"selfUpdateDeprecatedBannerText", context.selfUpdateDeprecatedText.get()},
               {L"selfUpdateDeprecatedBannerLearnMoreText",
                localized(L"$$$/QLNC/SelfUpdateDeprecated_LearnMore_Text")},
               {L"manageAccount", localized(L"$$$/QLNC/ManageAccount")},
               {L"isSignOutDisable", BoolToString(context.signOutDisabled)},
               {L"launchAtLogin", localized(L"$$$/QLNC/LaunchatinWin")},
               {L"showNotificationsValue", checkBox(pref::kShowNotifications)},
               {L"launchAtLoginValue", checkBox(pref::kLaunchAtLogin)},
               {L"alwaysUpToDate", localized(L"$$$/QLNC/AutoSelfUpdate/PrefString")},
               {L"alwaysUpToDateValue", alwaysUpToDate},
               {L"showAlwaysUptodateCheckBox", BoolToString(context.selfUpdateFeatureEnabled)}});
    addDeprecationState(page);
    page.addFields(root, {{L"isOXAEnabled", BoolToString(context.oxaEnabled)},
                          {L"oxaLogin", localized(L"$$$/QLNC/LoginToOxaAssets")},
                          {L"oxaLoginValue", checkBox(pref::kLoginToOxaAssets)},
                          {L"mountOXAAtLoginValue", checkBox(pref::kMountAtLogin)},
                          {L"mountOXAAtLogin", localized(L"$$$/QLNC/MountAssetsAtLogin")},
                          {L"oxaPrefs", localized(L"$$$/QLNC/OxaPreferenceString")},
                          {L"mountAssets", localized(L"$$$/QLNC/MountAssets")},
                          {L"mounting", localized(L"$$$/QLNC/Mounting")},
                          {L"unmountAssets", localized(L"$$$/QLNC/UnMountAssets")},
                          {L"isDriveMounted", isDriveMounted()},
                          {L"showNotif", localized(L"$$$/QLNC/Shownotif")},
                          {L"attachWindow", localized(L"$$$/QLNC/AttachwindowWin")},
                          {L"attachWindowToMenuBar", checkBox(pref::kAttachWindow)}});

    context.displayProductVersion.set(context.gateway->askCore(L"GetCurrentApplicationVersion"));
    const UserProfile profile = context.userProfile->get();
    page.addFields(root, {{L"versionValue", versionValue()},
                          {L"userName", profile.DisplayName},
                          {L"userId", profile.Email}});
    page.addElement(root, L"OxaPreferencesDialogStrings",
                    {{L"oxaPreferencesString", localized(L"$$$/QLNC/OxaPreferenceString")},
                     {L"oxaHostString", localized(L"$$$/QLNC/OxaHostName")},
                     {L"oxaPort", localized(L"$$$/QLNC/OxaPortNum")},
                     {L"oxaUseSsl", localized(L"$$$/QLNC/OxaUseSsl")},
                     {L"oxaUseSslValue", checkBox(getEffectiveOxaSettings().usessl == kTrue)},
                     {L"signoutWarning", localized(L"$$$/QLNC/OxaSignoutWarning")},
                     {L"oxaInvalidHostname", localized(L"$$$/QLNC/OxaInvalidHostName")},
                     {L"oxaInvalidPortNumber", localized(L"$$$/QLNC/OxaInvalidPortNumber")},
                     {L"signOutFromOxa", localized(L"$$$/QLNC/OxaSignoutString")},
                     {L"close", localized(L"$$$/QLNC/Close")},
                     {L"driveLetter", localized(L"$$$/QLNC/OxaDriveLetter")}});
    return ui().sendMessageToUI(L"CreateGeneralPrefView", page.xml());
}

std::wstring createPreferenceWindow(const Command& command) {
    const std::wstring title = localized(L"$$$/QLNC/PreferencesWindowTitle");
    XMLParser window(L"<preferenceXmlData/>");
    // A payload that is not XML adds nothing, and the failed append is logged.
    window.addChildToNode(XMLParser(command.xmlData).root(), window.root());
    window.addFields(window.root(), {{L"preferencesWindowTitle", title}});
    return ui().sendMessageToUI(L"CreatePreferencesView", window.xml());
}

std::wstring createGeneralPrefsMetaData(const Command&) {
    XMLParser tab(L"<AppPreferences/>");
    tab.addAttributes(
        tab.root(),
        {{L"id", L"general"}, {L"tabName", localized(L"$$$/QLNC/General")}, {L"type", L"panel"}});
    return tab.xml();
}

std::wstring showingPanelPreferences(const Command& command) {
    return ui().sendMessageToUI(command.message, command.xmlData);
}

std::wstring hidePreferencesView(const Command& command) {
    ui().sendMessageToUI(command.message);
    mainWindow().dismissCurrentAlert();
    return kTrue;
}

template <bool kAllowed>
std::wstring allowSignOut(const Command& command) {
    appContext().signOutDisabled = !kAllowed;
    ui().notifyPreferencesPage(command.message);
    return kTrue;
}

std::wstring onPageAction(const Command& command) {
    UIManager::HandleMessgeFromGeneralPrefView(command.xmlData);
    return kTrue;
}

constexpr HandlerEntry kHandlers[] = {
    {L"CreatePreferenceWindow", createPreferenceWindow},
    {L"CreateGeneralPrefsMetaData", createGeneralPrefsMetaData},
    {L"CreateGeneralPrefsView", createGeneralPrefsView},
    {L"ShowingPreferences", showingPreferences},
    {L"ShowingPanelPreferences", showingPanelPreferences},
    {L"HidePreferencesView", hidePreferencesView},
    {L"EnableSignOut", allowSignOut<true>},
    {L"DisableSignOut", allowSignOut<false>},
    {L"HandleMessgeFromGeneralPrefView", onPageAction},
};

}  // namespace

HandlerTable preferencePageHandlers() {
    return kHandlers;
}

}  // namespace vantix
