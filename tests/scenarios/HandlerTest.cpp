#include "tests/scenarios/Payloads.h"

namespace vantix::test {
namespace {

constexpr wchar_t kNothing[] = L"<undefined/>";
constexpr wchar_t kReceiver[] =
    L"<ActionReceiverClientInfo><id>Receiver</id><version>3.0</version>"
    L"<instanceId>r-1</instanceId></ActionReceiverClientInfo>";

SCENARIO(Handler, KeepsAndAnswersState) {
    startSignedIn();
    const auto container = [](const wchar_t* name) { return xmlElement(L"activeContainer", name); };
    const auto property = [](const wchar_t* name) {
        return buildXml(L"<property/>", {{L"name", name}});
    };
    expectExchanges({
        {L"IsQuitEnabled"},
        {L"EnableQuit"},
        {L"DisableQuit"},
        {L"IsQuitEnabled"},
        {L"DisableQuit"},
        {L"IsQuitEnabled", L"", L"false"},
        {L"GetPropertyValue", property(L"isQuitEnabled"), L"false"},
        {L"GetPropertyValue", property(L"displayProductVersion"), L"3.9.0.327"},
        {L"GetPropertyValue", property(L"other"), kNothing},
        {L"GetApplicationVersion", L"", L"<data><version>3.9.0.327</version></data>"},
        {L"GetOSLocale", L"", L"en_US"},
        {L"GetLocalizedString", L"<localize><key>$$$/QLNC/DontQuit</key></localize>",
         L"Don't Quit"},
        {L"GetLocalizedString", L"<localize/>", kNothing},
        {L"ActiveContainer", container(L"modal")},
        {L"IsModalAlertVisible"},
        {L"ShouldEnableUR", L"", L"false"},
        {L"ActiveContainer", container(L"fsContainer")},
        {L"IsModalAlertVisible", L"", L"false"},
        {L"ShouldEnableUR", L"", L"false"},
        {L"ActiveContainer", container(L"Modal")},
        {L"ShouldEnableUR"},
        {L"GetWindowState", L"", L"Window"},
        {L"GetWindowSizeMode", L"", L"NORMAL"},
        {L"IsWindowVisible"},
        {L"HideWindow"},
        {L"IsWindowVisible", L"", L"false"},
        {L"ChangeNotificationIcon",
         L"<NotificationIconData><iconType>badge</iconType></NotificationIconData>", L"false"},
        {L"EnableMainWindowToHide"},
        {L"DisableMainWindowToHide"},
        {L"GoOffline", L"<ConnectivityState>2</ConnectivityState>"},
        {L"FilesEnabled", L"<value>true</value>"},
        {L"HandleTopNavDrag"},
        {L"OpenHelpLink"},
        {L"SUUpdateSelected"},
        {L"SUUpdateCanceled"},
        {L"qlui.app.PingResponse", L"", L"Success"},
        {L"OnOxaLoginScreenLoaded", L"", L"Success"},
        {L"PeriodicRefresh", L"", kNothing},
        {L"repairInstallation", L"", kNothing},
        {L"getHelpInitialization", L"", kNothing},
    });
    EXPECT_THAT(localization.unknownKeys(), IsEmpty());
}

SCENARIO(Handler, RelaysToTheView) {
    startSignedIn();
    const std::wstring payload = L"<any>" + kAwkwardXml + L"</any>";
    const auto relayed = [&](const wchar_t* name, const wchar_t* reply = L"true") {
        return Exchange{name, payload, reply, {toView(name, payload)}};
    };
    const auto spinner = [&](const wchar_t* name, const wchar_t* visible) {
        return Exchange{
            name, L"", L"true", {toView(L"ShowWaitingSpinner", xmlElement(L"isVisible", visible))}};
    };
    const auto alertData = [&](const std::wstring& title, const std::wstring& text,
                               const std::wstring& action, const std::wstring& context,
                               const std::wstring& ok) {
        return L"<AlertData><showIcon>false</showIcon><iconType>warn</iconType>" +
               xmlElement(L"titleText", title) + xmlElement(L"alertText", text) +
               L"<isModal>true</isModal>" + xmlElement(L"onActionMessage", action) +
               xmlElement(L"context", context) + xmlElement(L"okText", ok) +
               L"<cancelText/><visibilityState>signin</visibilityState>" + kReceiver +
               L"</AlertData>";
    };
    const std::wstring titled = alertData(L"Dropped", kAwkward, L"Act", L"c", L"Go");
    const std::wstring untitled = alertData(L"", kAwkward, L"Act", L"c", L"Go");
    const auto signInError = [&](const wchar_t* id, const wchar_t* title, const std::wstring& text,
                                 const wchar_t* ok) {
        return Exchange{
            L"ShowKdpErrorDialog",
            alertData(L"", L"", L"", id, L""),
            L"true",
            {toView(L"ShowKdpErrorDialog",
                    alertData(localized(title), text, L"KDPErrorRetry", id, localized(ok)))}};
    };
    const std::wstring bar = L"<StatusBar><message>" + kAwkwardXml +
                             L"</message><progress>40</progress><actionText>Stop</actionText>"
                             L"<imageType>spinner</imageType><actionType>text</actionType>"
                             L"<onActionMessage>Stop</onActionMessage><context>job</context>" +
                             kReceiver;
    const auto barMessage = [&](const std::wstring& start, const wchar_t* name) {
        return toView(L"StatusBar", start + xmlElement(L"messageName", name) + L"</StatusBar>");
    };
    expectExchanges({
        relayed(L"ShowTab"),
        relayed(L"ShowBottomBarWithClose"),
        relayed(L"RemoveBottomBarWithClose"),
        relayed(L"ShowingPanelPreferences", L"Success"),
        {L"ShowTab", L"<cut off", L"true", {toView(L"ShowTab")}},
        spinner(L"ShowWaitingSpinner", L"true"),
        spinner(L"HideWaitingSpinner", L"false"),
        spinner(L"HideWaitingSpinner2", L"false"),
        {L"ApplyStageRedirectedColour", payload, L"true", {toView(L"ApplyStageRedirectedColour")}},
        {L"ShowAlert", titled, L"true", {toView(L"ShowAlert", untitled)}},
        {L"ShowContinueOfflineBar", titled, L"true", {toView(L"ShowContinueOfflineBar", untitled)}},
        signInError(L"KdpErrorQMJInvalid", L"KdpErrorQMJTitle",
                    L"Please sign in again as robin@example.com", L"lumo/Btn_SignIn"),
        signInError(L"KdpErrorAccountUpdate", L"KdpErrorAccountUpdateTitle",
                    localized(L"KdpErrorAccountUpdate"), L"KdpErrorContinue"),
        signInError(L"other", L"KdpErrorSignedOutTitle", localized(L"KdpErrorContinueText"),
                    L"lumo/Btn_SignIn"),
        {L"ShowStatusBar",
         bar + L"</StatusBar>",
         L"true",
         {barMessage(bar, L"UpdateStatusBar"), barMessage(bar, L"ShowStatusBar")}},
        {L"HideStatusBar", L"", L"true", {barMessage(L"<StatusBar>", L"HideStatusBar")}},
        {L"StatusBarEventHandler", L"", L"true", {{L"Receiver Stop async", L"job"}}},
        {L"ShowProxyDialog",
         L"",
         L"true",
         {toView(
             L"ShowProxy",
             buildXml(L"<data/>", {{L"title", localized(L"ProxyDialogTitle")},
                                   {L"subTitle", localized(L"ProxyDialogDesc")},
                                   {L"btnText", L"Sign in"},
                                   {L"userPlaceholder", localized(L"ProxyDialogUsername")},
                                   {L"passPlaceholder", localized(L"ProxyDialogPassword")},
                                   {L"rememberMeText", localized(L"ProxyDialogRememberCheck")}}))}},
        {L"QLUiErrorInitialized",
         L"",
         kNothing,
         {{L"Q7Container_UI ErrorConfig",
           toView(L"",
                  L"<data><title>Quillon could not start</title><primarybutton>Relaunch"
                  L"</primarybutton><primarybuttonaction>relaunchWithoutConfirm"
                  L"</primarybuttonaction><secondarybutton>Get help</secondarybutton>"
                  L"<secondarybuttonaction>getHelpInitialization</secondarybuttonaction></data>")
               .xml}}},
    });

    EXPECT_EQ(call(L"QLUiErrorHandler", L"at line 3"), L"true");
    const Message change = awaitSent(L"changeURL");
    EXPECT_EQ(textIn(change, L"/xmldata/xmldata/guid"), kAppletInstance);
    EXPECT_THAT(textIn(change, L"/xmldata/xmldata/url"),
                testing::EndsWith(std::wstring(L"\\QLN\\resource\\UICore\\error.html")));
    EXPECT_EQ(countLogged(50, L"Got error in Javascript in UI: at line 3"), 1u);
    for (const wchar_t* line :
         {L"Inside: ShowBottomBarWithClose", L"Inside: RemoveBottomBarWithClose"})
        EXPECT_EQ(countLoggedAsFormat(10, line), 1u) << line;
}

SCENARIO(Handler, RelaysToTheSiblings) {
    startSignedIn();
    host.answer(L"KDPErrorRetry", L"retried");
    host.answer(L"Install", L"installing");
    const std::wstring action = L"<data><action>Install</action></data>";
    const std::wstring notification =
        L"<TrayNotificationData><iconType>error</iconType><title>T</title><message>" + kAwkwardXml +
        L"</message><onActionMessage>Act</onActionMessage><context>c</context>"
        L"<contextHasLocalizationInfo>true</contextHasLocalizationInfo>" +
        kReceiver + L"</TrayNotificationData>";
    const Sent readSwitch = getValue(Scope::kUser, L"showNotifications", L"true");
    expectExchanges({
        {L"KDPErrorRetry", action, L"retried", {{L"Q7Container_BL KDPErrorRetry", action}}},
        {L"SelfUpdateEventHandle", action, L"installing", {{L"Q7Container_BL Install", action}}},
        {L"OXASignInEventHandle", action, L"installing", {{L"Q7Container_BL Install", action}}},
        {L"RelaunchWorkflow", action, kNothing, {{L"Q7Container_BL RelaunchWorkflow", action}}},
        {L"relaunchWithoutConfirm",
         L"",
         kNothing,
         {{L"Q7Container_BL RelaunchConfirmationDone async"}}},
        {L"ErrorDialogAcceptClick",
         action,
         L"Success",
         {{L"Q7Container_BL ErrorDialogAcceptClick"}}},
        {L"ErrorDialogCancelClick",
         action,
         L"Success",
         {{L"Q7Container_BL ErrorDialogCancelClick"}}},
        {L"SendToNotificationCenter",
         action,
         kNothing,
         {{L"ProcessExe SendToNotificationCenter", action}}},
        {L"UpdateAccessToken", L"", L"Success", {{L"Q7Container_BL GetUserProfileXml"}}},
        {L"SwitchTab", L"", L"true", {setValue(Scope::kUser, L"lastTabVisited", L"")}},
        {L"ShowTrayNotification",
         notification,
         L"true",
         {readSwitch,
          {L"TrayNotificationManager_CoreExt ShowTrayNotification async", notification}}},
    });
    preferences.set(Scope::kUser, L"showNotifications", L"false");
    expectExchanges({{L"ShowTrayNotification", notification, L"true", {readSwitch}}});

    call(L"SwitchTab",
         L"<data><switchType>onTabClick</switchType><switchToObj><sourceID>AppsPanel_BL</sourceID>"
         L"</switchToObj><childObj><sourceID>FilesPanel_BL</sourceID></childObj></data>");
    EXPECT_EQ(preferences.get(Scope::kUser, L"lastTabVisited"), L"AppsPanel_UI");
    Texts events;
    for (const Message& wrapper : sent(L"SendAnalyticsForVorn")) {
        const XMLParser event(textIn(wrapper, L"/data/eventXml"));
        events.push_back(event.textAt(L"//eventCode") + L' ' + event.textAt(L"//eventParam"));
    }
    EXPECT_THAT(events, ElementsAre(L"QLNC_APPS_VISIT Userinitiated", L"QLNC_FILES_VISIT Automatic",
                                    L"QLNC_ASSETS_SUBTAB_CLICK Files"));

    forget();
    host.answer(L"GetUserProfileXml",
                L"<profileData><UserID>new@id</UserID><AccessToken>t</AccessToken></profileData>");
    EXPECT_THAT(call(L"UpdateUserProfileXml"), HasSubstr(std::wstring(L"new@id")));
    expectSent(
        {{L"Q7Container_BL GetUserProfileXml"},
         {L"Q7Prefs_CoreExt SetPersonGuid", L"<q7prefs><pguid>new</pguid></q7prefs>"},
         {L"Analytics_CoreExt SetPersonGuid async", L"<q7prefs><pguid>new@id</pguid></q7prefs>"}});
    EXPECT_EQ(XMLParser(call(L"GetUserProfileXml")).textAt(L"/profileData/UserGuid"), L"new");
}

SCENARIO(Handler, PassesProxyPasswordsOnUntrimmed) {
    startSignedIn();
    forget();
    const std::wstring password = L" " + kPassword + L"&amp;\t ";
    EXPECT_EQ(
        call(L"ProxyDialogSubmitClick", L"<data><username>robin</username><password>" + password +
                                            L"</password><remember>true</remember></data>"),
        L"Success");
    EXPECT_THAT(awaitSent(L"ProxyDataBroadcast").xml, HasSubstr(L'>' + password + L'<'));
    expectSent({{L"Q7Container_BL ProxyDataBroadcast async",
                 L"<proxy-preferences><proxy-user>robin</proxy-user><proxy-password>" + password +
                     L"</proxy-password><fSaveProxyCredentials>true</fSaveProxyCredentials>"
                     L"</proxy-preferences>"},
                {L"Q7Container_BL ProxyScrimHiddenBroadcast", L"<proxy-preferences/>"}});

    const std::wstring settings =
        L"<response><preferences><proxytype>2</proxytype><proxyserver>p</proxyserver><proxyport>81"
        L"</proxyport><passwordneeded>true</passwordneeded><proxyuser>robin</proxyuser>"
        L"<proxypassword>" +
        password + L"</proxypassword></preferences></response>";
    expectExchanges(
        {{L"onNetworkPreferencesResponse", settings}, {L"GetNetworkPreferences", L"", settings}});
    EXPECT_THAT(call(L"GetNetworkPreferences"), HasSubstr(L'>' + password + L'<'));
}

}  // namespace
}  // namespace vantix::test
