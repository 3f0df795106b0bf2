/*
 * Checks that the applet rebuilds its view after losing a render process, a creation or its
 * service. The scenarios play the loss through messages or the service's own commands and read the
 * recovery from the messages that follow, CreateView and INIT above all. An answer set for
 * onDOCReady keeps the new document from being reported as loaded, which the count of retries and
 * the replay of the start-up depend on.
 */
#include <vector>

#include "tests/scenarios/Scenario.h"

namespace vantix::test {
namespace {

// The same payload that the applet sends itself after a failed creation.
constexpr wchar_t kNoReload[] = L"<isReload>false</isReload>";

SCENARIO(Recovery, ALostRenderProcessIsReplacedThreeTimesInARow) {
    startSignedIn();
    const std::wstring guid = textIn(awaitSent(L"ShowTab"), L"/xmldata/guid");
    // While no document loads, the losses count as one row.
    host.answer(L"onDOCReady", L"never loads");
    forget();

    EXPECT_EQ(call(L"OnRenderProcessTerminated"), L"1");
    // The new view names the one it replaces, so the guid has to be read before the loss.
    EXPECT_EQ(textIn(awaitSent(L"CreateView"), L"/xmldata/oldguid"), guid);
    EXPECT_EQ(trace().back(), L"Q7Container_BL OnRenderProcessTerminated");
    EXPECT_TRUE(findView(window, L"HomePanel_UI"));
    // With the loss above this makes four, yet there are only three CreateView messages: the
    // fourth is answered with "1" too but just logs that the retries are used up.
    for (int loss = 2; loss <= 4; ++loss)
        EXPECT_EQ(call(L"OnRenderProcessTerminated", kNoReload), L"1");
    EXPECT_THAT(sent(L"CreateView"), SizeIs(3));
    EXPECT_THAT(sent(L"INIT"), SizeIs(1));
    EXPECT_EQ(countLogged(50,
                          L"cefHelperCountDueToRelaunch > cefHelperCountDueToRelaunchThreshold. "
                          L"Unable to launch CEF helper after retries."),
              1u);

    // A loaded document ends the row, so the next loss is answered with a new view again.
    call(L"onDOCReady");
    call(L"OnRenderProcessTerminated", kNoReload);
    EXPECT_THAT(sent(L"CreateView"), SizeIs(4));

    // With no service running, the loss is answered with "0" and no view is made.
    ServiceLink::killAll();
    expectExchanges({{L"OnRenderProcessTerminated", L"", L"0"}});
}

SCENARIO(Recovery, AStartUpWithoutADocumentIsReplayedWhenOneHasLoaded) {
    startSignedIn();
    host.answer(L"onDOCReady", L"held back");
    call(L"OnRenderProcessTerminated", kNoReload);
    // Without a document the announcement is answered with Failure, and the sign-in after it sends
    // no INIT. Both are made up for when the document loads, each once.
    expectExchanges({{L"any.plov.app.Launched", L"", L"Failure"}});
    call(L"SignInComplete");
    EXPECT_THAT(sent(L"INIT"), IsEmpty());

    call(L"onDOCReady");
    EXPECT_THAT(sent(L"any.qlnc.app.StartedUp"), SizeIs(1));
    EXPECT_THAT(sent(L"INIT"), SizeIs(1));
    EXPECT_TRUE(findView(window, L"HomePanel_UI"));
}

// A creation that failed, and the sign-in's part of the replay when the document has loaded, end
// at a sign-out delivered on their way.
SCENARIO(Recovery, WhatASignOutComesInsideEndsThere) {
    // One case: the message that carries the sign-out, the request that sends it, and the messages
    // that must not follow.
    struct Overlap {
        const wchar_t* inside;  // a message that the first sends
        const wchar_t* first;
        bool afterALoss;                    // with the service's announcement on hold
        std::vector<const wchar_t*> ended;  // none of these follows the sign-out
    };
    // The sign-out takes the retries away, so the failed creation comes first. The announcement
    // itself makes the view again for the service that has come back.
    const Overlap overlaps[] = {
        {L"detachParentWindow",
         L"UICreationFailed",
         false,
         {L"OnRenderProcessTerminated", L"CreateView"}},
        {L"any.qlnc.app.StartedUp", L"onDOCReady", true, {L"INIT", L"Init", L"ShowTab"}},
    };
    startSignedIn();
    for (const Overlap& overlap : overlaps) {
        SCOPED_TRACE(
            toUtf8(std::wstring(L"inside the ") + overlap.inside + L" of " + overlap.first));
        if (overlap.afterALoss) {
            // The round before ended in a sign-out, so the user is signed in again first. The
            // second SignInComplete comes with no document loaded and is thus left to the replay.
            call(L"SignInComplete");
            host.answer(L"onDOCReady", L"held back");
            call(L"OnRenderProcessTerminated", kNoReload);
            EXPECT_EQ(call(L"any.plov.app.Launched"), L"Failure");
            call(L"SignInComplete");
        }
        forget();
        deliverInside(overlap.inside, [&] {
            call(L"SignOutComplete");
            // Clears the journal inside the hook, right after the sign-out, so that whatever is
            // found later was sent after it.
            host.journal().forgetMessages();
        });
        call(overlap.first);
        settle();
        for (const wchar_t* name : overlap.ended)
            EXPECT_EQ(sent(name).size(), 0u) << toUtf8(name) << " after the sign-out";
    }
}

SCENARIO(Recovery, AFailedCreationIsRetriedThreeTimesInAll) {
    startSignedIn();
    for (int failure = 1; failure <= 3; ++failure) {
        forget();
        EXPECT_EQ(call(L"UICreationFailed"), L"true");
        const Texts routes = trace();
        // Stops the scenario before the two routes are read by index from a list that is too
        // short.
        ASSERT_GT(routes.size(), 2u);
        EXPECT_EQ(routes[0], L"ZIV_UIX detachParentWindow main");
        EXPECT_EQ(routes[1], L"Q7Container_UINative OnRenderProcessTerminated main");
        EXPECT_EQ(awaitSent(L"OnRenderProcessTerminated").xml, kNoReload);
        // An empty source marks the message as the applet's own and not a caller's.
        EXPECT_EQ(awaitSent(L"OnRenderProcessTerminated").source, Identity{});
        EXPECT_THAT(sent(L"CreateView"), SizeIs(1));
    }
    // The fourth failure sends nothing at all: neither the detaching nor a retry.
    expectExchanges({{L"UICreationFailed"}});
}

SCENARIO(Recovery, AFailedCreationIsNotRetriedAfterASignOut) {
    startSignedIn();
    call(L"SignOutComplete");
    expectExchanges({{L"UICreationFailed"}});
}

SCENARIO(Recovery, ASilentServiceIsStartedAgain) {
    commandCenter.service().setSilent(true);
    start();
    // The first service must be up, and silent, before the silence is lifted for the next one. The
    // two command lines at the end are the first start and the restart.
    await(L"the service", [] { return service::findWindow(service::kServiceWindowClass); });
    commandCenter.service().setSilent(false);
    awaitSent(L"any.qlnc.app.StartedUp");
    EXPECT_THAT(commandCenter.service().commandLines(), SizeIs(2));
}

// The one test that sits through the real period: it takes four ticks to notice.
SCENARIO(Recovery, AHungServiceIsReplacedAndTheViewComesBack) {
    startSignedIn();
    commandCenter.service().request(service::kHang);
    forget();
    // Given a far longer limit than the other waits, because the applet finds the hang only after
    // several ticks of its own timer.
    await(
        L"the recovery", [&] { return !sent(L"ReleaseWaitingRequests").empty(); }, 120000);
    awaitSent(L"any.qlnc.app.SignedIn");
    EXPECT_THAT(commandCenter.service().commandLines(), SizeIs(2));
    EXPECT_THAT(sent(L"CreateView"), SizeIs(1));
    EXPECT_TRUE(findView(window, L"HomePanel_UI"));
}

}  // namespace
}  // namespace vantix::test
