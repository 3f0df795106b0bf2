#include <algorithm>

#include "tests/scenarios/MessageNames.h"
#include "tests/scenarios/Scenario.h"

namespace vantix::test {
namespace {

class EveryName : public Scenario {
protected:
    // The names that would move the applet on to another stage come last, the launch at the end.
    void sendAll() {
        const Texts last = {L"SignInComplete", L"OnQuitConfirmationDone", L"Quit",
                            L"OnUIQuitConfirmation", L"PreQLNCStartedUp"};
        for (const wchar_t* name : kMessageNames) {
            if (std::ranges::find(last, name) == last.end())
                send(name);
        }
        for (const std::wstring& name : last)
            send(name);
    }

private:
    // Each from a new thread, which has no COM of its own.
    void send(const std::wstring& name) {
        static const Texts payloads = {L"", L"<data><value>'%s%n</data",
                                       L"<data>" + std::wstring(300000, L'x') + L"</data>",
                                       nestedXml(200), nestedXml(20000)};
        for (const std::wstring& payload : payloads) {
            auto pending = callOnOtherThread(name, payload);
            await(L"the reply to " + name, [&] {
                cancelDialogs();
                return pending.wait_for(std::chrono::milliseconds(50)) == std::future_status::ready;
            });
            const std::wstring reply = pending.get();
            EXPECT_NE(reply, L"MethodNotFoundError") << toUtf8(name);
            if (name != L"GetMainWindowClientViewPtr") {
                EXPECT_NE(reply, L"<error/>") << toUtf8(name);
            }
        }
        host.journal().forgetMessages();
    }
};

SCENARIO_F(EveryName, BadInput, BeforeInitialize) {
    sendAll();
}

SCENARIO_F(EveryName, BadInput, BeforeTheLaunch) {
    host.initialize();
    sendAll();
}

SCENARIO_F(EveryName, BadInput, AfterSignOut) {
    startSignedIn();
    businessLogic.setSignedIn(false);
    call(L"SignOutComplete");
    sendAll();
}

SCENARIO_F(EveryName, BadInput, AfterTheQuit) {
    startSignedIn();
    call(L"OnUIQuitConfirmation");
    awaitQuit();
    sendAll();
}

SCENARIO(BadInput, SiblingsThatAnswerRubbishDoNotStopTheLaunch) {
    for (const wchar_t* name :
         {L"GetHiddenPanelListInfo", L"GetAppletRelationshipInfo", L"GetAppletRegistrationInfo",
          L"CreateView", L"GetValue", L"LocalizeData", L"GetLocaleForApplet", L"FetchDefaultPanel"})
        host.answer(name, L"<<%s rubbish'");
    // A profile that is cut off must not get its token into the log by way of the parser.
    host.answer(L"GetUserProfileXml", L"<profileData><AccessToken>" +
                                          std::wstring(BusinessLogic::kAccessToken) + L"</Ac");
    startSignedIn();

    const Message request = awaitSent(L"CreateView");
    EXPECT_EQ(textIn(request, L"/xmldata/hiddenPanelsCount"), L"5");
    EXPECT_EQ(textIn(request, L"/xmldata/config/applet/@id"), L"_");
    EXPECT_EQ(countLogged(40, L"initializeHiddenPanelList: Response XML is not valid"), 1u);
    EXPECT_EQ(call(L"GetUserProfileXml"), L"<undefined/>");
    call(L"ProxyDialogSubmitClick", L"<data><password>" + kPassword + L"</passw");
}

SCENARIO(BadInput, SiblingsThatAnswerDeepDocumentsDoNotStopTheLaunch) {
    const std::wstring deep = nestedXml(200000);
    host.filterReplies([&](const Message&, const std::wstring&) { return deep; });
    startSignedIn();
    EXPECT_TRUE(window);
    EXPECT_THAT(sent(L"LocalizeData"), SizeIs(105)) << "one for the batch, whose reply is not XML";
}

}  // namespace
}  // namespace vantix::test
