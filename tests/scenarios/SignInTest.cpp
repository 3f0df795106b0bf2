#include <algorithm>
#include <atomic>

#include "tests/scenarios/Scenario.h"

namespace vantix::test {
namespace {

// Of a sign-in and a sign-out, the one that the host delivers last decides, even when it comes
// while the other waits for a reply. Here it comes inside that call, on the same thread.
SCENARIO(SignIn, AndASignOutThatOverlapEndInTheLaterOne) {
    struct Overlap {
        const wchar_t* first;
        const wchar_t* inside;  // a message that the first sends
        const wchar_t* second;
        bool signedIn;  // at the end
    };
    constexpr Overlap kOverlaps[] = {
        {L"SignInComplete", L"GetUserProfileXml", L"SignOutComplete", false},
        {L"SignInComplete", L"GetValue", L"SignOutComplete", false},
        {L"SignOutComplete", L"SignOutComplete", L"SignInComplete", true},
        {L"UpdateAccessToken", L"GetUserProfileXml", L"SignOutComplete", false},
    };
    startAtSignInPage();
    businessLogic.setSignedIn(true);  // so that it answers with the profile
    for (const Overlap& overlap : kOverlaps) {
        SCOPED_TRACE(toUtf8(std::wstring(overlap.second) + L" inside the " + overlap.inside +
                            L" of " + overlap.first));
        forget();
        Texts untilSecond;
        deliverInside(overlap.inside, [&] {
            callFromLogic(overlap.second);
            untilSecond = trace();
            host.journal().forgetMessages();
        });
        callFromLogic(overlap.first);
        settle();
        EXPECT_THAT(trace(), IsEmpty()) << "sent after the later one";
        if (!overlap.signedIn) {
            EXPECT_EQ(call(L"GetUserProfileXml"), L"<undefined/>");
            EXPECT_THAT(untilSecond, Not(Contains(HasSubstr(L"any.qlnc.app.SignedIn"))));
            continue;
        }
        EXPECT_THAT(untilSecond, Contains(HasSubstr(L"any.qlnc.app.SignedIn")));
        EXPECT_THAT(call(L"GetUserProfileXml"), HasSubstr(BusinessLogic::kEmail));
        call(L"InitView");
        EXPECT_THAT(sent(L"INIT"), SizeIs(1)) << "the sign-in is complete";
    }
}

// A sign-in that the applet refuses, once the quit has begun, is no later word: the sign-out
// around it ends whole.
SCENARIO(SignIn, ARefusedOneLeavesTheSignOutAroundItWhole) {
    startSignedIn();
    call(L"OnQuitConfirmationDone");
    ASSERT_EQ(call(L"ShouldShowQuitDialog"), L"true");
    deliverInside(L"SignOutComplete", [&] { callFromLogic(L"SignInComplete"); });
    callFromLogic(L"SignOutComplete");
    EXPECT_EQ(
        countLogged(
            40, L"LoadTimeLogs : Received SignInComplete but QuitConfirmationDone so returning..."),
        1u);
    EXPECT_EQ(call(L"GetUserProfileXml"), L"<undefined/>") << "the access token is kept";
    EXPECT_EQ(call(L"ShouldShowQuitDialog"), L"false") << "the user is kept";
}

// A second life finds the service running with a user signed in, and replays the start-up up to a
// sign-in that it sends itself through the host. A sign-out that the host delivers once the replay
// has begun is the later word, wherever it lands.
struct ReplayOverlap {
    const char* name;
    const wchar_t* inside;  // the message inside whose call it comes, or null for the DOM's wait
};

constexpr ReplayOverlap kReplayOverlaps[] = {
    {"InsideTheProfileRequest", L"GetUserProfileXml"},
    {"WhileTheDomIsAwaited", nullptr},
    {"OnTheWayOfTheReplaysSignIn", L"SignInComplete"},
};

class SignOutDuringTheReplay : public Scenario {
public:
    explicit SignOutDuringTheReplay(const ReplayOverlap& overlap) : overlap_(overlap) {}

private:
    void steps() override {
        commandCenter.service().start();
        businessLogic.setSignedIn(true);
        if (!overlap_.inside)
            host.answer(L"onDOMReady", L"held back");
        host.initialize();

        std::atomic<std::size_t> untilSignedOut = 0;
        const auto signOut = [&] {
            callFromLogic(L"SignOutComplete");
            untilSignedOut = trace().size();
        };
        if (overlap_.inside)
            deliverInside(overlap_.inside, signOut);
        window = launch();
        if (!overlap_.inside) {
            // The profile is stored just before the wait.
            awaitLogged(30, L"setProfileDataFromUI...");
            signOut();
        }
        awaitSent(L"OnUILaunch");
        settle();

        // The start-up thread's own step follows the replay whatever it ended in.
        const Texts routes = trace();
        Texts after;
        std::copy_if(routes.begin() + static_cast<std::ptrdiff_t>(untilSignedOut.load()),
                     routes.end(), std::back_inserter(after), [](const std::wstring& route) {
                         return route != L"Q7Container_BL OnUILaunch async";
                     });
        EXPECT_THAT(after, IsEmpty()) << "sent after the sign-out";
        EXPECT_EQ(call(L"GetUserProfileXml"), L"<undefined/>");
        EXPECT_EQ(call(L"ShouldShowQuitDialog"), L"false");
    }

    ReplayOverlap overlap_;
};

class Replay : public testing::TestWithParam<ReplayOverlap> {};

TEST_P(Replay, EndsAtASignOutThatTheHostDeliveredAfterItBegan) {
    runScenario<SignOutDuringTheReplay>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(SignIn, Replay, testing::ValuesIn(kReplayOverlaps),
                         [](const auto& overlap) { return std::string(overlap.param.name); });

}  // namespace
}  // namespace vantix::test
