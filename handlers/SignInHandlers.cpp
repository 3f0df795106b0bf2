// The signed-in state and the user's profile. The business-logic applet runs the sign-in itself.
#include "handlers/Handlers.h"

namespace vantix {
namespace {

constexpr wchar_t kSignIn[] = L"SignInComplete";

void setPersonGuidInCoreExt(const wchar_t* appletId, const std::wstring& guid, bool isAsync) {
    const ExternalGateway& gateway = *appContext().gateway;
    Command command = Command::toApplet(knownApplet(appletId), L"SetPersonGuid",
                                        L"<q7prefs>" + xmlElement(L"pguid", guid) + L"</q7prefs>",
                                        gateway.identity());
    command.isAsync = isAsync;
    handlerLog.milestone(L"setPersonGuidInCoreExt responseXML => %s", gateway.sendViaHost(command));
}

std::wstring refreshProfile() {
    std::wstring xml = fetchUserProfileXml();
    appContext().userProfile->setProfileDataFromUI(xml);
    return xml;
}

// The preferences and the analytics learn who is signed in.
void setPersonGuids() {
    const UserProfile profile = appContext().userProfile->get();
    setPersonGuidInCoreExt(applet::kPreferences, profile.UserGuid, false);
    if (!appContext().quitHasBegun())
        setPersonGuidInCoreExt(applet::kAnalytics, profile.UserID, true);
}

std::wstring updateUserProfileXml(const Command&) {
    std::wstring xml = refreshProfile();
    setPersonGuids();
    return xml;
}

bool isSelfUpdateAvailable() {
    return appContext().businessLogic.sendMessage(bl::kIsSelfUpdateAvailable) == kTrue;
}

void broadcastSignedIn() {
    constexpr wchar_t kName[] = L"any.qlnc.app.SignedIn";
    const UserProfile profile = appContext().userProfile->get();
    appContext().broadcast(kName, buildXml(L"<message/>", {{L"status", L"success"},
                                                           {L"type", kName},
                                                           {L"name", profile.Name},
                                                           {L"email", profile.Email},
                                                           {L"userid", profile.UserID},
                                                           {L"accesstoken", profile.AccessToken}}));
}

void prepareSignedInView() {
    constexpr LogFormat kLine = L"LoadTimeLogs : Inside SignInComplete, Doing InitView ...";
    if (!ui().viewCreated) {
        handlerLog.warning(kLine);
        ui().createView(true);
        return;
    }
    handlerLog.milestone(kLine);
    if (!isSelfUpdateAvailable())  // else the update has the screen
        ui().InitView(true);
}

std::wstring onSignInComplete(const Command& command) {
    ApplicationContext& context = appContext();
    handlerLog.milestone(L"LoadTimeLogs : Received SignInComplete...");
    if (context.quitHasBegun()) {
        handlerLog.warning(
            L"LoadTimeLogs : Received SignInComplete but QuitConfirmationDone so returning...");
        return kUndefinedReply;
    }
    if (context.hiddenMode) {
        handlerLog.warning(
            L"LoadTimeLogs : Received SignInComplete but Mode is Hidden. Sending Quit message...");
        quitWithoutDialog();
        return kUndefinedReply;
    }

    // Each step calls into the host, which may deliver the quit meanwhile.
    context.businessLogic.adoptIdentity(command.source());
    refreshProfile();
    if (endsAtQuit(kSignIn))
        return kUndefinedReply;
    setPersonGuids();
    if (endsAtQuit(kSignIn))
        return kUndefinedReply;

    handlerLog.trace(L"LoadTimeLogs : Inside SignInComplete, Loading Preferences...");
    prefs().loadDefaults();
    if (endsAtQuit(kSignIn))
        return kUndefinedReply;
    handlerLog.trace(L"LoadTimeLogs : Inside SignInComplete, Preferences Loaded...");

    showWindowOnDomReady = false;
    if (!startedUpDeferred)
        prepareSignedInView();
    if (endsAtQuit(kSignIn))
        return kUndefinedReply;
    context.signInComplete = true;
    tryAutomount();
    if (endsAtQuit(kSignIn))
        return kUndefinedReply;
    broadcastSignedIn();
    return kUndefinedReply;
}

std::wstring onSignOutComplete(const Command&) {
    ApplicationContext& context = appContext();
    context.sendToCore(L"SignOutComplete");
    context.launchXml.set({});
    context.signInComplete = false;
    context.userProfile->clear();
    mainWindow().hideAlertWithList();
    ui().viewCreated = false;
    mainWindow().setTrayIconState({.iconType = TrayState::Offline});
    uiCreationRetriesLeft = 0;
    return kUndefinedReply;
}

std::wstring getUserProfileXml(const Command&) {
    std::wstring xml;
    appContext().userProfile->getProfileData(xml);
    return xml;
}

std::wstring updateAccessToken(const Command&) {
    refreshProfile();
    return kSuccess;
}

std::wstring onSignOutClicked(const Command&) {
    handlerLog.trace(L"SignOut Clicked...");
    prefs().confirmSignOut();
    return {};
}

// The feature service's answer about this user.
std::wstring onUserContextData(const Command& command) {
    constexpr wchar_t kName[] = L"UserContextData";
    appContext().gateway->sendViaHost(
        Command::toApplet(knownApplet(applet::kAnalytics), kName, command.xmlData));
    appContext().processFeatureResponse(command.xmlData);
    ui().sendMessageToUI(kName, command.xmlData);
    return {};
}

constexpr HandlerEntry kHandlers[] = {
    {kSignIn, onSignInComplete},
    {L"SignOutComplete", onSignOutComplete},
    {L"GetUserProfileXml", getUserProfileXml},
    {L"UpdateUserProfileXml", updateUserProfileXml},
    {L"UpdateAccessToken", updateAccessToken},
    {L"onSignOutClicked", onSignOutClicked},
    {L"UserContextData", onUserContextData},
};

}  // namespace

HandlerTable signInHandlers() {
    return kHandlers;
}

std::wstring fetchUserProfileXml() {
    const ApplicationContext& context = appContext();
    return context.gateway->sendSyncMessageToApplet(
        context.businessLogic.commandFor(bl::kGetUserProfileXml));
}

bool namesAUser(const std::wstring& profileXml) {
    return !profileXml.empty() && profileXml != L"Undefined";
}

}  // namespace vantix
