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

// The answer is stored unless the host has delivered a sign-out since `since`, the number of the
// sign-in or sign-out before it asked.
std::wstring refreshProfile(SignInOrder::Number since) {
    const ApplicationContext& context = appContext();
    std::wstring xml = fetchUserProfileXml();
    context.userProfile->setProfileDataFromUI(xml, context.signInOrder.signOutAfter(since));
    return xml;
}

// The preferences and the analytics learn who is signed in. A flow may end between the two.
void setPersonGuids(const FlowEnd* ends = nullptr) {
    const UserProfile profile = appContext().userProfile->get();
    setPersonGuidInCoreExt(applet::kPreferences, profile.UserGuid, false);
    if (!ends || !(*ends)())
        setPersonGuidInCoreExt(applet::kAnalytics, profile.UserID, true);
}

std::wstring updateUserProfileXml(const Command&) {
    std::wstring xml = refreshProfile(appContext().signInOrder.latest());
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

void prepareSignedInView(const FlowEnd& ends) {
    constexpr LogFormat kLine = L"LoadTimeLogs : Inside SignInComplete, Doing InitView ...";
    if (!ui().viewCreated()) {
        handlerLog.warning(kLine);
        ui().createView(true, ends);
        return;
    }
    handlerLog.milestone(kLine);
    if (!isSelfUpdateAvailable())  // else the update has the screen
        ui().InitView(true, ends);
}

// Each step calls into the host, which may deliver the quit or a sign-out meanwhile; the sign-in
// then ends at its next look, and so does each step that it hands the look to. False where it
// ended so.
bool completeSignIn(const Command& command, const FlowEnd& ends, SignInOrder::Number number) {
    ApplicationContext& context = appContext();
    context.businessLogic.adoptIdentity(command.source());
    refreshProfile(number);
    if (ends())
        return false;
    setPersonGuids(&ends);
    if (ends())
        return false;

    handlerLog.trace(L"LoadTimeLogs : Inside SignInComplete, Loading Preferences...");
    prefs().loadDefaults(&ends);
    if (ends())
        return false;
    handlerLog.trace(L"LoadTimeLogs : Inside SignInComplete, Preferences Loaded...");

    showWindowOnDomReady = false;
    if (!startedUpDeferred)
        prepareSignedInView(ends);
    if (ends())
        return false;
    context.signInComplete = true;
    tryAutomount(ends);
    if (ends())
        return false;
    broadcastSignedIn();
    return true;
}

// The start-up's replay sends itself the sign-in from the business-logic applet's id and version,
// with no instance and no payload; that applet names its instance in its own.
bool hasTheFormOfOwnSignIn(const Command& command) {
    const AppletIdentity businessLogic = appContext().businessLogic.identity();
    return command.sourceID == businessLogic.id && command.sourceVersion == businessLogic.version &&
           command.sourceInstanceID.empty() && command.xmlData.empty();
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

    // A refused sign-in takes no place, so it cuts no sign-out short. This one takes its place
    // before its first call into the host: a sign-out delivered from now on is the later one.
    const SignInOrder::Number number = context.signInOrder.signIn(hasTheFormOfOwnSignIn(command));
    const FlowEnd ends(context.signInOrder.signOutAfter(number));
    // The replay's own may have been overtaken on its way through the host, and does nothing.
    if (!ends() && completeSignIn(command, ends, number))
        return kUndefinedReply;
    if (context.quitHasBegun())
        endedAtQuit(kSignIn);
    else
        endedAtSignOut(kSignIn);
    return kUndefinedReply;
}

// A sign-in that the host delivers while the core is told has the last word: what it has set up
// stays.
std::wstring onSignOutComplete(const Command&) {
    ApplicationContext& context = appContext();
    const std::function<bool()> signedInSince =
        context.signInOrder.signInAfter(context.signInOrder.signOut());
    const auto overtaken = [&] {
        if (!signedInSince())
            return false;
        handlerLog.warning(
            L"Inside SignOutComplete, SignInComplete came meanwhile, so returning...");
        return true;
    };

    context.sendToCore(L"SignOutComplete");
    // Looked at before anything is cleared. A sign-in that comes after this look sets its flag
    // only after several calls into the host, and its profile is kept by the clear's own look.
    if (overtaken())
        return kUndefinedReply;
    context.launchXml.set({});
    context.signInComplete = false;
    if (!context.userProfile->clear(signedInSince) && overtaken())
        return kUndefinedReply;
    mainWindow().hideAlertWithList();
    if (overtaken())
        return kUndefinedReply;
    ui().forgetView();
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
    refreshProfile(appContext().signInOrder.latest());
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
