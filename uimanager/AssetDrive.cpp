#include "uimanager/AssetDrive.h"

#include "core/ApplicationContext.h"
#include "uimanager/UIManager.h"

namespace vantix {
namespace {

constexpr wchar_t kMountArgs[] = L"<MountArgs/>";
constexpr wchar_t kWorkflowMessage[] = L"handleOXAWorkflow";

struct PanelText {
    const wchar_t* element;
    LocalizedKey key;
};

constexpr PanelText kSignInPanelTexts[] = {
    {L"usernamePlaceHolder", L"$$$/SignInApp/UsernamePlaceHolder"},
    {L"passwordPlaceHolder", L"$$$/SignInApp/PasswordPlaceHolder"},
    {L"title", L"$$$/SignInApp/Title"},
    {L"signInButtonText", L"$$$/SignInApp/SignInButtonText"},
    {L"cancelButtonText", L"$$$/SignInApp/CancelButtonText"},
    {L"errorAuthFailed", L"$$$/SignInApp/errorAuthFailed"},
    {L"errorHttpSecureFailure", L"$$$/SignInApp/errorHttpSecureFailure"},
    {L"errorUnreachableServer", L"$$$/SignInApp/errorUnreachableServer"},
    {L"errorOffline", L"$$$/SignInApp/errorOffline"},
    {L"errorGeneric", L"$$$/SignInApp/errorGeneric"},
    {L"errorProxyAuthRequired", L"$$$/SignInApp/errorProxyAuthRequired"},
};

void postSettings(const wchar_t* message, const wchar_t* emptyDocument) {
    appContext().businessLogic.post(message, effectiveOxaSettingsXml(emptyDocument));
}

void setUserOxaField(std::wstring OxaSettings::*field, const std::wstring& value) {
    appContext().userOxaSettings.with([&](OxaSettings& settings) { settings.*field = value; });
}

}  // namespace

OxaSettings getEffectiveOxaSettings() {
    ApplicationContext& context = appContext();
    OxaSettings user = context.userOxaSettings.with([](OxaSettings& settings) {
        if (!settings.host.empty())
            settings.damroot = kDefaultDamRoot;
        return settings;
    });
    if (!user.host.empty())
        return user;
    for (const auto* source : {&context.adminOxaSettings, &context.featureOxaSettings}) {
        if (OxaSettings settings = source->get(); !settings.host.empty())
            return settings;
    }
    return {kDefaultOxaHost, L"4502", L"x:", L"false", kDefaultDamRoot};
}

void setUserOxaSettings(OxaSettings settings) {
    settings.damroot = kDefaultDamRoot;
    appContext().userOxaSettings.set(std::move(settings));
}

void setOxaHost(const std::wstring& host) {
    setUserOxaField(&OxaSettings::host, host);
}

void setOxaPort(const std::wstring& port) {
    setUserOxaField(&OxaSettings::port, port);
}

void setOxaDrive(const std::wstring& drive) {
    setUserOxaField(&OxaSettings::drive, drive);
}

void setOxaUseSsl(const std::wstring& usessl) {
    setUserOxaField(&OxaSettings::usessl, usessl);
}

std::wstring effectiveOxaSettingsXml(const wchar_t* emptyDocument) {
    const OxaSettings settings = getEffectiveOxaSettings();
    return buildXml(emptyDocument, {{L"host", settings.host},
                                    {L"port", settings.port},
                                    {L"drive", settings.drive},
                                    {L"usessl", settings.usessl},
                                    {L"damroot", settings.damroot}});
}

// Alone among these, it names no instance.
void requestOxaSignIn() {
    appContext().gateway->sendMessageToApplet(
        Command::toApplet(knownApplet(applet::kBusinessLogic), bl::kOnSignInOxa,
                          effectiveOxaSettingsXml(L"<SignInArgs/>")));
}

void requestOxaSignOut() {
    postSettings(bl::kOnSignOutOxa, L"<SignOutArgs/>");
}

void requestOxaMount() {
    postSettings(bl::kOnMountOxaAssets, kMountArgs);
}

void requestOxaAutoMount() {
    postSettings(bl::kOxaAutoMountOnUiLaunch, kMountArgs);
}

void requestOxaUnmount() {
    postSettings(bl::kOnUnMountOxaAssets, L"<unMountArgs/>");
}

void sendOxaPreferenceToBL() {
    appContext().businessLogic.sendMessage(bl::kSendOxaPreferenceToBL,
                                           effectiveOxaSettingsXml(kMountArgs));
}

void fetchOxaCredentials() {
    const OxaSettings settings = getEffectiveOxaSettings();
    appContext().businessLogic.post(
        bl::kFetchUserCredentials,
        buildXml(
            L"<FetchCredentials/>",
            {{L"host", settings.host}, {L"port", settings.port}, {L"usessl", settings.usessl}}));
}

std::wstring queryOxaDriveMounted() {
    return appContext().businessLogic.sendMessage(bl::kIsOxaDriveMounted,
                                                  effectiveOxaSettingsXml(L"<IsOxaDriveMounted/>"));
}

DriveChoice chooseDrive(unsigned drivesInUse, const std::wstring& wanted,
                        const std::wstring& mounted) {
    DriveChoice choice;
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
        if (!(drivesInUse >> (letter - L'A') & 1))
            choice.letters.insert(std::wstring{letter, L':'});
    }
    if (!mounted.empty()) {
        choice.letters.insert(mounted);
        choice.driveToMount = mounted;
    } else if (!choice.letters.empty()) {
        const auto next = choice.letters.lower_bound(wanted);
        choice.driveToMount = next == choice.letters.end() ? *choice.letters.begin() : *next;
    }
    return choice;
}

void UIManager::createOXAView() const {
    logger.milestone(L"createOXAView");
    initOXAView();
}

void UIManager::initOXAView() const {
    XMLParser step(L"<xmldata/>");
    step.addFields(step.root(), {{L"messageName", L"initOXAView"}});
    const XmlElement texts = step.addElement(step.root(), L"localizedStrings");
    for (const PanelText& text : kSignInPanelTexts)
        step.addChildToNode(text.element, appContext().localizedStrings->text(text.key), texts);
    sendMessageToUI(kWorkflowMessage, step.xml());
}

void UIManager::updateOXAView(const std::wstring& errorType) const {
    logger.milestone(L"updateOXAView");
    sendMessageToUI(kWorkflowMessage, buildXml(L"<xmldata/>", {{L"messageName", L"updateOXAView"},
                                                               {L"errorType", errorType}}));
}

void UIManager::showOXAView(bool show) const {
    sendMessageToUI(
        kWorkflowMessage,
        buildXml(L"<xmldata/>", {{L"messageName", show ? L"showOXAView" : L"hideOXAView"}}));
}

}  // namespace vantix
