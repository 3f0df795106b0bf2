#include "support/StringUtils.h"
#include "tests/scenarios/Scenario.h"

namespace vantix::test {
namespace {

constexpr wchar_t kAtLogin[] = L"<onOSstartup>true</onOSstartup>";
constexpr wchar_t kCloseWindow[] = L"<closeWindow>true</closeWindow>";

class Launching : public Scenario {
protected:
    void expectHeldBack() {
        awaitLogged(30, L"onDOMReady Received");
        settle();
        EXPECT_FALSE(IsWindowVisible(window));
        EXPECT_TRUE(hasTrayIcon(window));
        call(L"ShowContainerWindow");
        awaitShown();
    }

    void expectEndedAtOnce(const std::wstring& arguments) {
        host.initialize();
        EXPECT_EQ(call(L"PreQLNCStartedUp",
                       L"<CommandLineArguments>" + arguments + L"</CommandLineArguments>"),
                  L"false");
        EXPECT_EQ(call(L"GetMainWindowClientViewPtr"), L"<error/>");
        EXPECT_EQ(trace().back(), L"Q7Container_BL qlnc.core.AppletUnRegistration");
        EXPECT_THAT(sent(L"OnUILaunch"), IsEmpty());
    }

    void holdProfile() {
        businessLogic.setSignedIn(true);
        call(L"UpdateAccessToken");
        ASSERT_EQ(call(L"ShouldShowQuitDialog"), L"true");
    }

    Texts awaitServiceStarts(std::size_t count) {
        await(L"a start of the service",
              [&] { return commandCenter.service().commandLines().size() >= count; });
        return commandCenter.service().commandLines();
    }
};

SCENARIO_F(Launching, Launch, GoesThroughSignInToTheFirstTab) {
    startAtSignInPage(
        L"<userGuid>u-7</userGuid><sapCodeWhf>QLN</sapCodeWhf><appID>left out</appID>"
        L"<note>say \"hi\"</note><whfInstallerWorkflowID>a&amp;b</whfInstallerWorkflowID>");
    awaitShown();
    EXPECT_EQ(call(L"GetMainWindowPtr"), StringUtils::ToHexString(window));
    EXPECT_THAT(
        awaitServiceStarts(1),
        ElementsAre(testing::EndsWith(std::wstring(
            L"\\KRV\\Morva Desktop Service.exe\" \"--note=say \\\"hi\\\"\" --sapCodeWhf=QLN "
            L"--userGuid=u-7 --whfInstallerWorkflowID=a&b --waitForRegistration=true"))));

    EXPECT_EQ(trace().front(), L"CmdCtr QLNC.CmdCntr.registerMsg async");
    EXPECT_EQ(awaitSent(L"QLNC.CmdCntr.registerMsg").xml.size(), 232u);
    EXPECT_EQ(awaitSent(L"LoadApplet").xml.size(), 466u);
    EXPECT_EQ(textIn(awaitSent(L"SetQLNVersion"), L"/qlnVersion"), L"3.9.1.400");
    EXPECT_EQ(textIn(awaitSent(L"SetWHFInstallerWorkflowID"), L"/whfInstallerWorkflowID"), L"a&b");
    EXPECT_EQ(textIn(awaitSent(L"qlnc.analytics.uvo.addGlobalParams"), L"/*/Product_ID"), L"QLN");
    EXPECT_EQ(textIn(awaitSent(L"qlnc.analytics.uvo.sendEvent"), L"/event/userGuid"), L"u-7");
    EXPECT_EQ(textIn(awaitSent(L"OnUILaunch"), L"/CommandLineArguments/userGuid"), L"u-7");
    EXPECT_EQ(awaitSent(L"GetValue").source, (Identity{kAppletId, L"1.0", kAppletInstance}));

    forget();
    clickAction(findView(window, BusinessLogic::kSignInUrl));
    const Message broadcast = awaitSent(L"any.qlnc.app.SignedIn");
    EXPECT_EQ(broadcast.target.id, L"Broadcast");
    EXPECT_THAT(broadcast.xml,
                IsXml(L"<message><status>success</status><type>any.qlnc.app.SignedIn</type>"
                      L"<name>Robin Ash</name><email>robin@example.com</email>"
                      L"<userid>4F1C07@MorvaID</userid><accesstoken>access-token-5f2a</accesstoken>"
                      L"</message>"));
    EXPECT_EQ(awaitSent(L"GetUserProfileXml").target.instance, kBusinessLogicInstance);
    EXPECT_TRUE(findView(window, L"HomePanel_UI"));
    EXPECT_FALSE(findView(window, BusinessLogic::kSignInUrl));
}

SCENARIO_F(Launching, Launch, ArgumentsThatAreNotXmlGiveAVisibleLaunch) {
    start(L"<closeWindow>true");
    awaitShown();
}

SCENARIO_F(Launching, Launch, ShowWindowFalseHoldsTheWindowBack) {
    start(L"<showwindow>false</showwindow>");
    expectHeldBack();
}

SCENARIO_F(Launching, Launch, AtLoginHoldsTheWindowBack) {
    start(kAtLogin);
    expectHeldBack();
}

SCENARIO_F(Launching, Launch, AtLoginOnlyTheExactFalseTurnsThePreferenceOff) {
    preferences.set(Scope::kGlobal, L"launchAtLogin", L"FALSE");
    start(kAtLogin);
    expectHeldBack();
}

SCENARIO_F(Launching, Launch, AtLoginWithThePreferenceOffOnlyStartsTheService) {
    preferences.set(Scope::kGlobal, L"launchAtLogin", L"false");
    expectEndedAtOnce(kAtLogin);
    EXPECT_TRUE(ServiceLink::isRunning());
}

SCENARIO_F(Launching, Launch, HiddenDoesNotWaitForASilentService) {
    commandCenter.service().setSilent(true);
    expectEndedAtOnce(kCloseWindow);
    EXPECT_THAT(sent(L"GetValue"), IsEmpty());
    EXPECT_THAT(sent(L"qlnc.core.AppletRegistration"), IsEmpty());
}

SCENARIO_F(Launching, Launch, HiddenEndsAtOnceForASignedInUser) {
    commandCenter.service().start();
    businessLogic.setSignedIn(true);
    expectEndedAtOnce(kCloseWindow);
    EXPECT_THAT(trace(), ElementsAre(L"CmdCtr QLNC.CmdCntr.registerMsg async",
                                     L"Q7Container_BL qlnc.core.AppletUnRegistration",
                                     L"Q7Container_BL qlnc.core.AppletRegistration",
                                     L"CmdCtr any.qlnc.app.StartedUp async",
                                     L"Q7Container_BL GetUserProfileXml",
                                     L"Q7Container_BL qlnc.core.AppletUnRegistration"));
}

SCENARIO_F(Launching, Launch, HiddenShowsTheSignInAndThenQuits) {
    commandCenter.service().start();
    startAtSignInPage(kCloseWindow);
    awaitShown();
    // A user whom the quit would ask for a confirmation.
    holdProfile();
    clickAction(findView(window, BusinessLogic::kSignInUrl));
    awaitQuit();
    EXPECT_FALSE(findAlert());
    EXPECT_THAT(sent(L"any.qlnc.app.SignedIn"), IsEmpty());
    EXPECT_THAT(sent(L"ShuttingDown"), SizeIs(1));
}

SCENARIO_F(Launching, Launch, HiddenAsksBeforeQuittingWhenItsArgumentsSaySo) {
    commandCenter.service().start();
    startAtSignInPage(std::wstring(kCloseWindow) + L"<noQuitDialog>false</noQuitDialog>");
    holdProfile();
    post(L"SignInComplete");
    click(awaitAlert(localized(L"QuitConfirmationMini")), IDOK);
    awaitQuit();
    EXPECT_THAT(sent(L"ShuttingDown"), SizeIs(1));
}

SCENARIO_F(Launching, Launch, ARunningServiceGetsTheCommandLineAndTheSignInIsReplayed) {
    commandCenter.service().start();
    startSignedIn(L"<appletID>QLM_UI</appletID>");
    EXPECT_THAT(awaitServiceStarts(2)[1], HasSubstr(std::wstring(L" --appletID=QLM_UI ")));
    EXPECT_THAT(trace(), Contains(L"Q7Container_UINative SignInComplete async"));
    EXPECT_EQ(awaitSent(L"SignInComplete").source, (Identity{kBusinessLogicId, L"1.0"}));
    EXPECT_EQ(call(L"IsQuitEnabled"), L"true");
    awaitShown();
    EXPECT_TRUE(findView(window, L"AppsPanel_UI"));

    // The first tick comes at once, and pinging is on by then.
    awaitLogged(10, L"handle ~> qlui.app.PingResponse");
}

SCENARIO_F(Launching, Launch, SignInBeforeTheDomLeavesTheWindowHidden) {
    host.answer(L"onDOMReady", L"held back");
    startSignedIn();
    call(L"ShowContainerWindow");
    EXPECT_EQ(countLogged(40, L"ShowContainerWindow - DOM is not Ready, so ignoring the message"),
              1u);
    call(L"onDOMReady");
    expectHeldBack();
}

SCENARIO_F(Launching, Launch, SignInDuringASelfUpdateLeavesTheScreenToIt) {
    startSignedIn();
    host.answer(L"isSelfUpdateAvailable", L"true");
    forget();
    EXPECT_EQ(call(L"SignInComplete"), L"<undefined/>");
    EXPECT_THAT(sent(L"INIT"), IsEmpty());
    EXPECT_THAT(sent(L"any.qlnc.app.SignedIn"), SizeIs(1));

    host.answer(L"isSelfUpdateAvailable", L"false");
    call(L"SignInComplete");
    EXPECT_THAT(sent(L"INIT"), SizeIs(1));
}

SCENARIO_F(Launching, Launch, ASecondLaunchLeavesOneWindowAndOneThread) {
    startSignedIn();
    EXPECT_EQ(launch(), window);
    settle();
    call(L"OnQuitConfirmationDone");
    host.finalize();
    EXPECT_THAT(sent(L"OnUILaunch"), SizeIs(1));
    EXPECT_FALSE(findWindow(L"Quillon"));
}

SCENARIO_F(Launching, Launch, MessagesAheadOfItBroadcastNothing) {
    host.initialize();
    businessLogic.setSignedIn(true);
    EXPECT_EQ(call(L"any.plov.app.Launched"), L"Failure");
    call(L"onDOCReady");
    EXPECT_EQ(call(L"any.plov.app.Launched"), L"Success");
    EXPECT_EQ(call(L"SignInComplete"), L"<undefined/>");
    EXPECT_THAT(sent(L"qlnc.core.AppletRegistration"), SizeIs(2));
    EXPECT_THAT(trace(), Not(Contains(testing::StartsWith(std::wstring(L"CmdCtr")))));
}

}  // namespace
}  // namespace vantix::test
