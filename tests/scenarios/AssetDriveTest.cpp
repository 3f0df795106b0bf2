#include "tests/scenarios/Payloads.h"

namespace vantix::test {
namespace {

constexpr wchar_t kAction[] = L"HandleMessgeFromGeneralPrefView";
constexpr wchar_t kDomain[] = L"com.morva.qln.oxa";

std::wstring settings(const std::wstring& root, const wchar_t* host = L"localhost",
                      const wchar_t* port = L"4502", const wchar_t* drive = L"x:",
                      const wchar_t* ssl = L"false", const wchar_t* folder = L"/content/dam") {
    return buildXml((L'<' + root + L"/>").c_str(), {{L"host", host},
                                                    {L"port", port},
                                                    {L"drive", drive},
                                                    {L"usessl", ssl},
                                                    {L"damroot", folder}});
}

std::wstring saveAction(const wchar_t* drive) {
    return pageAction(L"saveOXAPreferences", L"",
                      L"<hostName>mine</hostName><portNumber>3</portNumber><useSSL>true</useSSL>" +
                          xmlElement(L"driveLetter", drive));
}

SCENARIO(AssetDrive, TheUsersSettingsBeatTheAdministratorsBeatTheFeatures) {
    startSignedIn();
    const auto inForce = [](const auto&... fields) {
        return Exchange{L"FetchOxaPreferences", L"", settings(L"OxaPreferences", fields...)};
    };
    expectExchanges({
        inForce(),
        {L"KafOxaPreferences",
         L"<KafOxaPreferences><oxaHost>feature</oxaHost><oxaPort>1</oxaPort><oxaDrive>F:</oxaDrive>"
         L"<oxaUseSsl>true</oxaUseSsl><damRoot>/f</damRoot></KafOxaPreferences>"},
        inForce(L"feature", L"1", L"F:", L"true", L"/f"),
        {L"AdminOxaPreferences",
         L"<AdminOxaPrefs><oxaHost>admin</oxaHost><oxaDamRoot>/a</oxaDamRoot></AdminOxaPrefs>"},
        {kAction, pageAction(L"saveOXAPreferences", L"", L"<hostName>half</hostName>")},
        inForce(L"admin", L"", L"", L"", L"/a"),
        {kAction,
         saveAction(L"M:"),
         L"true",
         {setValue(Scope::kUser, L"oxaHost", L"mine", kDomain),
          setValue(Scope::kUser, L"oxaPort", L"3", kDomain),
          setValue(Scope::kUser, L"useSsl", L"true", kDomain),
          setValue(Scope::kUser, L"oxaDrive", L"M:", kDomain)}},
        inForce(L"mine", L"3", L"M:", L"true"),
    });
}

SCENARIO(AssetDrive, RequestsAndNoticesGoOut) {
    preferences.set(Scope::kGlobal, L"loginToOxaAssets", L"true");
    preferences.set(Scope::kGlobal, L"mountAtLogin", L"true");
    startSignedIn();
    EXPECT_THAT(awaitSent(L"OxaAutoMountOnUiLaunch").xml, IsXml(settings(L"MountArgs")));

    const Sent query{L"Q7Container_BL IsOxaDriveMounted", settings(L"IsOxaDriveMounted")};
    const Sent signOut{L"Q7Container_BL OnSignOutOxa async", settings(L"SignOutArgs")};
    const Sent tellSettings{L"Q7Container_BL SendOxaPreferenceToBL", settings(L"MountArgs")};
    const auto login = [](const wchar_t* on) {
        return setValue(Scope::kGlobal, L"loginToOxaAssets", on);
    };
    const auto notice = [&](const wchar_t* name) {
        return Exchange{name, L"", L"Success", {toPage(name)}};
    };
    const auto step = [&](const wchar_t* name, const std::wstring& more = L"") {
        return toView(L"handleOXAWorkflow",
                      L"<xmldata>" + xmlElement(L"messageName", name) + more + L"</xmldata>");
    };
    const std::wstring error = L"<errorType>" + kAwkwardXml + L"</errorType>";
    expectExchanges({
        {kAction,
         pageAction(L"oxaLogin", L"true"),
         L"true",
         {{L"Q7Container_BL OnSignInOxa", settings(L"SignInArgs")},
          login(L"true"),
          clearLogicsCache(L"1")}},
        {kAction,
         pageAction(L"oxaLogin", L"false"),
         L"true",
         {signOut, login(L"false"), clearLogicsCache(L"1")}},
        {kAction, pageAction(L"signOutFromOXA"), L"true", {signOut}},
        {kAction,
         pageAction(L"mountOXAAssets"),
         L"true",
         {query, {L"Q7Container_BL OnMountOxaAssets async", settings(L"MountArgs")}}},
        {kAction,
         pageAction(L"fetchOXACredential"),
         L"true",
         {{L"Q7Container_BL FetchUserCredentials async",
           L"<FetchCredentials><host>localhost</host><port>4502</port><usessl>false</usessl>"
           L"</FetchCredentials>"}}},
        {L"OxaUriHandlerMount",
         L"",
         L"Success",
         {tellSettings, login(L"true"), clearLogicsCache(L"1"),
          toPage(L"EnableLoginToOXACheckBox")}},
        {L"KafOxaEnabled", L"<value>false</value>"},
        {L"OxaUriHandlerMount", L"", L"Success", {tellSettings}},
        {L"ShowOXAView", L"", L"true", {step(L"showOXAView")}},
        {L"IsOxaLoginScreenShown"},
        {L"UpdateOXAView",
         L"<OxaViewXml>" + error + L"</OxaViewXml>",
         L"true",
         {step(L"updateOXAView", error)}},
        notice(L"OxaLoginSuccess"),
        {L"IsOxaLoginScreenShown", L"", L"false"},
        {L"HideOXAView", L"", L"true", {step(L"hideOXAView")}},
        notice(L"OnOxaDriveMounted"),
        notice(L"OnOxaDriveUnMounted"),
        notice(L"OnFetchCredentialFound"),
    });
    for (const wchar_t* line : {L"ShowOXAView", L"HideOXAView"})
        EXPECT_EQ(countLoggedAsFormat(10, line), 1u) << line;
    host.answer(L"IsOxaDriveMounted", L"X:");
    expectExchanges(
        {{kAction,
          pageAction(L"mountOXAAssets"),
          L"true",
          {query, {L"Q7Container_BL OnUnMountOxaAssets async", settings(L"unMountArgs")}}}});

    call(L"CreateOXAView");
    const XMLParser panel(awaitSent(L"handleOXAWorkflow").xml);
    EXPECT_THAT(panel.elementsAt(L"/xmldata/xmldata/localizedStrings/*"), SizeIs(11));
    EXPECT_EQ(panel.textAt(L"//errorOffline"), L"You are offline.");
}

SCENARIO(AssetDrive, TheDialogOffersTheNextFreeLetter) {
    startSignedIn();
    Texts free;
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
        if (!(GetLogicalDrives() & (1u << (letter - L'A'))))
            free.push_back({letter, L':'});
    }
    const std::wstring afterC = *std::ranges::upper_bound(free, L"C:");
    const struct {
        std::wstring configured, mounted, offered;
    } cases[] = {
        {free.back(), L"", free.back()},
        {L"C:", L"", afterC},
        {L"x:", L"", free.front()},
        {free.back(), L"C:", L"C:"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(toUtf8(each.configured));
        call(kAction, saveAction(each.configured.c_str()));
        host.answer(L"IsOxaDriveMounted", each.mounted);
        forget();
        call(kAction, pageAction(L"oxaAccountPrefClick"));

        std::set<std::wstring> letters(free.begin(), free.end());
        if (!each.mounted.empty())
            letters.insert(each.mounted);
        std::wstring expected =
            L"<data><messageName>ShowOXAPreferenceDialog</messageName><hostName>mine</hostName>"
            L"<portNumber>3</portNumber><oxaUseSSL>true</oxaUseSSL>" +
            xmlElement(L"isOxaDriveMounted", each.mounted.empty() ? L"false" : L"true") +
            xmlElement(L"driveToMount", each.offered) + L"<OxaDriveLetters>";
        for (const std::wstring& letter : letters)
            expected += xmlElement(L"driveLetter", letter);
        EXPECT_THAT(awaitSent(L"ManageGeneralPreferences").xml,
                    IsXml(toView(L"", expected + L"</OxaDriveLetters></data>").xml));
    }
}

SCENARIO(AssetDrive, FailuresShowOneAlertAtATime) {
    startSignedIn();
    forget();
    const auto mountError = [](const wchar_t* code) {
        return buildXml(L"<MountError/>", {{L"Error", code}});
    };
    const struct {
        std::wstring name, xml, text, notice;
    } cases[] = {
        {L"OnMountFailed", mountError(L"2202"), L"OxaAccessDenied", L"OnOxaMountFailed"},
        {L"OnMountFailed", mountError(L"0x4C6"), L"OxaNetworkError", L"OnOxaMountFailed"},
        {L"OnMountFailed", mountError(L"what"), L"OxaMountUnknownError", L"OnOxaMountFailed"},
        {L"OnFetchCredentialsFailed",
         L"<FetchCredentialError><Error>OxaUnknownError</Error></FetchCredentialError>",
         L"OxaUnknownError", L"OnFetchCredentialsFailed"},
        {L"OnUriHandlerFailed", L"", L"OxaInvalidUriPath", L""},
        {L"OnUnMountFailed", L"", L"OxaUnMountUnknownError", L""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(toUtf8(each.text));
        auto reply = callOnOtherThread(each.name, each.xml);
        const HWND dialog = awaitAlert(localized(each.text));
        EXPECT_EQ(windowText(dialog), L"Asset Server");
        if (each.name != L"OnUnMountFailed") {
            expectExchanges({{L"OnMountFailed", L"", L"Success", {toPage(L"OnOxaMountFailed")}},
                             {L"OnUriHandlerFailed", L"", L"Success"}});
        }
        click(dialog, IDOK);
        EXPECT_EQ(replyOf(reply), L"Success");
        std::vector<Sent> expected = {{L"Q7Container_BL showNextScrim"}};
        if (!each.notice.empty())
            expected.push_back(toPage(each.notice));
        expectSent(expected);
    }
}

}  // namespace
}  // namespace vantix::test
