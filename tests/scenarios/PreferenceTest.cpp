/*
 * Sends preference requests to a signed-in applet and compares its replies and messages with exact
 * lists. The first scenario flattens two preference payloads with fieldsOf, so the names, texts
 * and order of the fields all count, and changes the store between them. The second runs a table
 * of exchanges in order on one applet, then follows the page actions that open links and the
 * sign-out dialog.
 */
#include "tests/scenarios/Payloads.h"

namespace vantix::test {
namespace {

// Page actions of different kinds share this one message name; the payload tells them apart.
constexpr wchar_t kAction[] = L"HandleMessgeFromGeneralPrefView";
// Named explicitly for keepAppAlwaysUpToDate; the other preferences here are set and read without
// naming a domain.
constexpr wchar_t kContainerDomain[] = L"com.morva.qln.container";

// "name=text" for each child of the element at a path; only the name for one with children.
Texts fieldsOf(const Message& message, XmlPath path) {
    // The bare name keeps a nested block out of its parent's list: OxaPreferencesDialogStrings
    // closes the general page that way and is then read by a path of its own. An empty element
    // still gets its equals sign, as in "selfUpdateDeprecatedText=".
    const XMLParser document(message.xml);
    Texts fields;
    for (const XmlElement& field : document.childElements(document.getNodeForXQuery(path))) {
        fields.push_back(document.nameOf(field) + (document.childElements(field).empty()
                                                       ? L'=' + document.textOf(field)
                                                       : L""));
    }
    return fields;
}

SCENARIO(Preference, ThePagesShowWhatIsStored) {
    startSignedIn();
    // The reply only reports success. The values travel in a message of the same name, which
    // awaitSent fetches from the journal.
    EXPECT_EQ(call(L"ShowingPreferences"), L"Success");
    // The lists are compared element by element, so a field that is added, dropped or moved fails
    // as much as a wrong value.
    EXPECT_EQ(
        fieldsOf(awaitSent(L"ShowingPreferences"), L"/xmldata/data"),
        (Texts{L"versionValue=Quillon 3.9.0.327", L"userName=Robin", L"userId=robin@example.com",
               L"launchAtLoginValue=checked", L"attachWindowToMenuBar=unchecked",
               L"alwaysUpToDateValue=unchecked", L"selfUpdateDeprecatedText=",
               L"showAlwaysUptodateCheckBox=true", L"showNotificationsValue=checked",
               L"isOXAEnabled=true", L"oxaLoginValue=unchecked", L"mountOXAAtLoginValue=unchecked",
               L"createFinderValue=unchecked", L"isDriveMounted=false"}));

    // Each of these shows as a changed field below: launchAtLogin false gives
    // launchAtLoginValue=unchecked, mountAtLogin true gives mountOXAAtLoginValue=checked, and ON
    // in the container's domain gives alwaysUpToDateValue=checked.
    preferences.set(Scope::kGlobal, L"launchAtLogin", L"false");
    preferences.set(Scope::kGlobal, L"mountAtLogin", L"true");
    preferences.set(Scope::kGlobal, L"keepAppAlwaysUpToDate", L"ON", kContainerDomain);
    // With a drive letter as the answer the page says isDriveMounted=true, where the first payload
    // said false.
    host.answer(L"IsOxaDriveMounted", L"X:");
    call(L"DisableSignOut");
    call(L"KafOxaEnabled", L"<value>TRUE</value>");
    EXPECT_EQ(call(L"CreateGeneralPrefsView"), L"Success");
    // The names differ by one letter: the request is CreateGeneralPrefsView, while the message
    // that carries the page is CreateGeneralPrefView.
    const Message page = awaitSent(L"CreateGeneralPrefView");
    // clang-format off
    EXPECT_EQ(fieldsOf(page, L"/xmldata/data"), (Texts{
        L"morvaID=Morva ID", L"version=Version", L"settings=Settings", L"signOut=Sign out",
        L"selfUpdateDeprecatedBannerText=", L"selfUpdateDeprecatedBannerLearnMoreText=Learn more",
        L"manageAccount=Manage Account", L"isSignOutDisable=true",
        L"launchAtLogin=Launch Quillon at login", L"showNotificationsValue=checked",
        L"launchAtLoginValue=unchecked", L"alwaysUpToDate=Keep Quillon up to date",
        L"alwaysUpToDateValue=checked", L"showAlwaysUptodateCheckBox=true", L"isOXAEnabled=false",
        L"oxaLogin=Sign in to the asset server", L"oxaLoginValue=unchecked",
        L"mountOXAAtLoginValue=checked", L"mountOXAAtLogin=Mount assets at login",
        L"oxaPrefs=Asset Server", L"mountAssets=Mount assets", L"mounting=Mounting...",
        L"unmountAssets=Unmount assets", L"isDriveMounted=true",
        L"showNotif=Show desktop notifications",
        L"attachWindow=Attach the window to the notification area",
        L"attachWindowToMenuBar=unchecked", L"versionValue=Quillon 3.9.1.400", L"userName=Robin",
        L"userId=robin@example.com", L"OxaPreferencesDialogStrings"}));
    // The nested block that the list above gives only by name.
    EXPECT_EQ(fieldsOf(page, L"//OxaPreferencesDialogStrings"), (Texts{
        L"oxaPreferencesString=Asset Server", L"oxaHostString=Host name", L"oxaPort=Port",
        L"oxaUseSsl=Use SSL", L"oxaUseSslValue=unchecked",
        L"signoutWarning=Signing out unmounts the asset drive.",
        L"oxaInvalidHostname=Enter a valid host name.",
        L"oxaInvalidPortNumber=Enter a valid port number.",
        L"signOutFromOxa=Sign out of the asset server", L"close=Close",
        L"driveLetter=Drive letter"}));
    // clang-format on
}

SCENARIO(Preference, MessagesAndPageActionsReachTheStore) {
    startSignedIn();
    // Builds the exchange of a page action that writes "false": the reply is true, the value is
    // set in the scope, and then the logic's cache is cleared with "1" for the global scope or "0"
    // for the user's. For showNotifications that means a write in the user's scope, followed by
    // "0".
    const auto stored = [](Scope scope, const wchar_t* key) {
        return Exchange{kAction,
                        pageAction(key, L"false"),
                        L"true",
                        {setValue(scope, key, L"false"),
                         clearLogicsCache(scope == Scope::kGlobal ? L"1" : L"0")}};
    };
    // Serves as the payload of the request and as the one expected at the view, so the row that
    // uses it also checks that it is passed on with the same content.
    const std::wstring update =
        L"<message><checkState>OFF</checkState><featureState>off</featureState></message>";
    // Expected when the request brings no usable tabs: "<tabs>" lacks its end tag and the empty
    // payload has no element, so only the window's title is left.
    const Sent titleOnly = toView(L"CreatePreferencesView",
                                  L"<preferenceXmlData><preferencesWindowTitle>Preferences &amp; "
                                  L"Account</preferencesWindowTitle></preferenceXmlData>");
    // The rows share one applet and one store, so their order matters: the first stores false for
    // launchAtLogin, which is why GetPreferenceValueForKey later answers false and not its default
    // "d".
    expectExchanges({
        stored(Scope::kGlobal, L"launchAtLogin"),
        stored(Scope::kGlobal, L"attachWindowToMenuBar"),
        stored(Scope::kGlobal, L"mountAtLogin"),
        stored(Scope::kUser, L"showNotifications"),
        {kAction,
         pageAction(L"alwaysUpToDate", L"1"),
         L"true",
         {{L"Q7Container_BL updateSelfUpdateCheckBoxEnum async",
           L"<message><state>OFF</state></message>"}}},
        {kAction, pageAction(L"versionStringClicked")},
        {kAction, pageAction(L"unknown")},
        {kAction, L"<data><UserAction>signOut</UserAction></data>"},
        {L"GetPreferenceValueForKey",
         L"<prefs><key>launchAtLogin</key><default>d</default><global>true</global></prefs>",
         L"false",
         {getValue(Scope::kGlobal, L"launchAtLogin", L"d")}},
        {L"GetPreferenceValueForKey", L"not XML", L"<undefined/>"},
        {L"ClearPrefCache",
         L"<message><global> 2x</global></message>",
         L"true",
         {{L"Q7Prefs_CoreExt ClearPrefCache",
           L"<q7prefs><appID>com.morva.qln</appID><encrypted>false</encrypted>"
           L"<global>true</global></q7prefs>"}}},
        {L"updateAlwaysUpToDateCheckBox",
         update,
         L"true",
         {setValue(Scope::kGlobal, L"keepAppAlwaysUpToDate", L"OFF", kContainerDomain),
          clearLogicsCache(L"true"),
          getValue(Scope::kGlobal, L"keepAppAlwaysUpToDate", L"ON", kContainerDomain),
          toView(L"UpdateAlwaysUpToDateCheckBox", update)}},
        {L"EnableSignOut", L"", L"true", {toPage(L"EnableSignOut")}},
        {L"DisableSignOut", L"", L"true", {toPage(L"DisableSignOut")}},
        {L"CreateGeneralPrefsMetaData", L"",
         L"<AppPreferences id='general' tabName='General' type='panel'/>"},
        {L"CreatePreferenceWindow",
         L"<tabs/>",
         L"Success",
         {toView(L"CreatePreferencesView",
                 L"<preferenceXmlData><tabs/><preferencesWindowTitle>Preferences &amp; Account"
                 L"</preferencesWindowTitle></preferenceXmlData>")}},
        {L"CreatePreferenceWindow", L"<tabs>", L"Success", {titleOnly}},
        {L"CreatePreferenceWindow", L"", L"Success", {titleOnly}},
    });
    // The count matches the two CreatePreferenceWindow rows without a complete element to add.
    EXPECT_EQ(countLoggedAsFormat(20, L"addChildToNode ... newNode or node is null!"), 2u);
    call(L"ShowingPreferences");
    // The featureState "off" of the update row outlasts that row: the value is now "disabled",
    // neither checked nor unchecked.
    EXPECT_EQ(textIn(awaitSent(L"ShowingPreferences"), L"//alwaysUpToDateValue"), L"disabled");

    // Empties the journal so that the first and second LaunchKDPJumpURL below are those of these
    // two clicks.
    forget();
    call(kAction, pageAction(L"manageAccountClicked"));
    call(kAction, pageAction(L"selfUpdateDeprecatedLearnMoreClicked"));
    EXPECT_EQ(awaitSent(L"LaunchKDPJumpURL").xml, localized(L"ManageAccountURL"));
    EXPECT_EQ(awaitSent(L"LaunchKDPJumpURL", 2).xml,
              localized(L"SelfUpdateDeprecatedLearnMoreURL"));
    // Waits for two events, one for each click, and looks at the second.
    EXPECT_EQ(textIn(awaitSent(L"qlnc.analytics.uvo.sendEvent", 2), L"//eventParam"),
              L"Preferences");

    forget();
    call(kAction, pageAction(L"signOut"));
    const HWND dialog = awaitAlert(localized(L"SignOut1"));
    // Asks for the sign-out again while its dialog is open. The list below still has one cancel
    // and one showNextScrim, so no second dialog came of it.
    call(L"onSignOutClicked");
    click(dialog, IDCANCEL);
    // The last message of the cancel; waiting for it gives expectSent the complete list.
    awaitSent(L"showNextScrim");
    expectSent({{L"Q7Container_UINative onSignOutClicked async main"},
                {L"Q7Container_BL SignOutCancel async main"},
                {L"Q7Container_BL showNextScrim"}});
}

}  // namespace
}  // namespace vantix::test
