/*
 * Plays the part that decides what the applet does next: sign-in, sign-out, menu entries and
 * quitting. handle() answers queries at once and turns events into messages that tell() sends back
 * to the applet. The sign-in page appears once both the UI and the service have reported. From
 * then on, signedIn_ decides what a profile query gets and what a newly announced service leads
 * to.
 */
#include "devhost/siblings/BusinessLogic.h"

#include "support/XMLParser.h"

namespace vantix::devhost {
namespace {

constexpr wchar_t kPanelMenus[] =
    L"<PanelMenuLists><PanelMenus><PanelMenuItemList>"
    L"<id>Q7Container_BL</id><version>1.0</version><instanceId>panels</instanceId><menuItemList>"
    L"<menuitem><context>PAUSE_SYNC</context><displayText>Pause Syncing</displayText></menuitem>"
    L"<menuitem><context>RESUME_SYNC</context><displayText>Resume Syncing</displayText></menuitem>"
    L"</menuItemList></PanelMenuItemList></PanelMenus></PanelMenuLists>";

// What a menu entry asks of the applet.
struct MenuAction {
    std::wstring_view entry;
    const wchar_t* message;
    const wchar_t* xml = L"";
};

constexpr wchar_t kNormalIcon[] = L"<NotificationIconData/>";

// An entry can have several rows, and all of them are sent, in the order of the table. PREFERENCES
// creates its view first and then shows the window around it.
constexpr MenuAction kMenuActions[] = {
    {L"PAUSE_SYNC", L"ChangeNotificationIcon",
     L"<NotificationIconData><iconType>syncpaused</iconType></NotificationIconData>"},
    {L"RESUME_SYNC", L"ChangeNotificationIcon", kNormalIcon},
    {L"MANAGE_ACCOUNT", L"onSignOutClicked"},
    {L"PREFERENCES", L"CreateGeneralPrefsView"},
    {L"PREFERENCES", L"ShowContainerWindow"},
    {L"HELP", L"ShowAlertWithList",
     L"<AlertWithList><iconType>App</iconType><okText>OK</okText>"
     L"<heading>This is the development host of Vantix.</heading>"
     L"<subHeading>The window, its menus and its dialogs are the applet's. The pages inside the "
     L"window and the service are stand-ins.</subHeading></AlertWithList>"},
    {L"OPEN_AS_WINDOW", L"OpenAsWindow"},
    {L"OPEN_AS_WINDOW", L"ShowContainerWindow"},
    {L"QUIT_Q7", L"Quit"},
};

}  // namespace

std::wstring BusinessLogic::handle(const Message& message) {
    const std::wstring& name = message.name;
    if (name == L"GetUserProfileXml")
        return signedIn_ ? profile() : L"Undefined";
    if (name == L"GetPanelMenuList")
        return kPanelMenus;
    if (name == L"isSelfUpdateAvailable")
        return L"false";

    // The two events can come in either order. Each sets its own flag, and startWhenReady() acts
    // on the one that completes the pair.
    if (name == L"OnUILaunch" || name == L"any.plov.app.Launched") {
        (name == L"OnUILaunch" ? uiLaunched_ : serviceAnnounced_) = true;
        startWhenReady();
    } else if (name == L"StartSignInWorkflow") {
        startSignIn();
    } else if (name == L"SignInSubmitted") {
        signIn();
    } else if (name == L"SignOut") {
        signOut();
    } else if (name == L"ContainerMenuItemClicked") {
        onMenuEntry(XMLParser(message.xml).textAt(L"/context"));
    } else if (name == L"ForceQuit" || name == L"Quit") {
        // This quits without asking. QUIT_Q7 in the table sends Quit with no data, and the applet
        // then shows its dialog first.
        tell(L"Quit", L"<data><noQuitDialog>true</noQuitDialog></data>");
    }
    return {};
}

// For a service that the applet has started. With one that was running, the applet takes the lead.
void BusinessLogic::startWhenReady() {
    // The service's flag is used up, while the UI's stays set, so a service that is started again
    // runs through this once more. If the UI isn't up yet, the test stops early and the service's
    // flag is kept for later.
    if (!uiLaunched_ || !std::exchange(serviceAnnounced_, false))
        return;
    // Sent only the first time; exchange() returns the old value, which is true from then on.
    if (!std::exchange(quitEnabled_, true))
        tell(L"EnableQuit");
    // After a restart of the service, a user who was signed in gets the end of the sign-in again,
    // not the page.
    if (signedIn_)
        signIn();
    else
        startSignIn();
}

void BusinessLogic::startSignIn() {
    tell(L"CreateKdpView", buildXml(L"<KdpViewXml/>", {{L"KdpUrl", kSignInUrl}}));
    tell(L"ShowKdpView");
}

void BusinessLogic::signIn() {
    // Set before the messages go out, so that a profile query made in response to them already
    // gets the profile.
    signedIn_ = true;
    tell(L"HideKdpView");
    tell(L"SignInComplete");
    tell(L"ChangeNotificationIcon", kNormalIcon);
}

void BusinessLogic::signOut() {
    // Cleared first, so that a profile query prompted by SignOutComplete gets Undefined.
    signedIn_ = false;
    tell(L"SignOutComplete");
    startSignIn();
}

void BusinessLogic::onMenuEntry(const std::wstring& entry) {
    for (const MenuAction& action : kMenuActions) {
        if (action.entry == entry)
            tell(action.message, action.xml);
    }
}

std::wstring BusinessLogic::profile() const {
    return buildXml(L"<profileData/>", {{L"Name", L"Robin Ash"},
                                        {L"DisplayName", L"Robin"},
                                        {L"Email", kEmail},
                                        {L"UserID", L"4F1C07@MorvaID"},
                                        {L"AccessToken", kAccessToken},
                                        {L"RefreshToken", kRefreshToken}});
}

void BusinessLogic::tell(const wchar_t* name, const std::wstring& xml) {
    // Asynchronous, because this often runs while a message from the applet is still being
    // answered, and that answer shouldn't have to wait for what the applet does next.
    host_.route({.name = name,
                 .xml = xml,
                 .source = {kBusinessLogicId, L"1.0", kBusinessLogicInstance},
                 .isAsync = true});
}

}  // namespace vantix::devhost
