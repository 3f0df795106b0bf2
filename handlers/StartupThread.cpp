// The thread that gets the service going after a launch, and pings it until the quit.
#include "core/CounterUtil.h"
#include "handlers/Handlers.h"

namespace vantix {
namespace {

constexpr int kTickSeconds = 15;
constexpr int kPingSeconds = 15;
constexpr int kPingSignalId = 0;
constexpr wchar_t kThreadName[] = L"startupThreadProc";

void pingServiceCallback(PeriodicSignal* signal) {
    if (signal->id == kPingSignalId)
        appContext().sendPeriodicPingMessageToService();
}

Command fromService() {
    return {.sourceID = service::kId};
}

// A service that was already running has announced itself, and perhaps signed in, long ago. A
// sign-out that the host delivers once the replay has begun is the later word, even on the way of
// the sign-in that the replay sends itself through the host: that one counts from the place taken
// here. The thread looks at the quit once this returns.
void replayStartUp(ApplicationContext& context) {
    const SignInOrder::Number place = context.signInOrder.reserve();
    const std::function<bool()> signedOutSince = context.signInOrder.signOutAfter(place);
    const FlowEnd ends(signedOutSince);
    handlerLog.milestone(
        L"LoadTimeLogsKRV is already running...Simulating the Started up message...");
    onServiceLaunched(fromService());
    if (context.quitHasBegun())
        return;

    const std::wstring profile = fetchUserProfileXml();
    if (context.quitHasBegun())
        return;
    if (!namesAUser(profile)) {
        context.businessLogic.post(bl::kStartSignInWorkflow);
        return;
    }
    context.userProfile->setProfileDataFromUI(profile, signedOutSince);
    ui().waitForDom(&ends);
    if (ends()) {
        if (!context.quitHasBegun())
            endedAtSignOut(kThreadName);
        return;
    }
    const AppletIdentity businessLogic = context.businessLogic.identity();
    Command signedIn = Command::toApplet(knownApplet(applet::kSelf), L"SignInComplete", {},
                                         {businessLogic.id, businessLogic.version});
    signedIn.isAsync = true;
    context.signInOrder.expectOwnSignIn(place);
    context.gateway->sendViaHost(signedIn);
}

}  // namespace

void startupThreadProc(ApplicationContext& context) {
    CounterUtil counter(L"QLNC.CONTAINER.BL.COUNTER.LOCK.ID");
    if (!context.ensureKRVLaunched()) {
        if (!context.quitHasBegun())
            replayStartUp(context);
        // The count is the applet's own and sends nothing, so it follows the replay wherever
        // the quit ended it.
        enableQuit(fromService());
    }
    if (context.quitHasBegun()) {
        endedAtQuit(kThreadName);
        return;
    }
    counter.add(PeriodicSignal(kPingSeconds / kTickSeconds, pingServiceCallback));
    context.businessLogic.post(bl::kOnUILaunch, context.launchXml.get());

    while (!context.quitHasBegun()) {
        counter.tick();
        const auto result = QUOBEvents::WaitforEvent(
            context.quitEvent, std::int64_t{kTickSeconds} * 1000, context.stopping);
        if (result == QUOBEvents::kFailed && !context.quitHasBegun())
            handlerLog.warning(L"failure in WaitforEvent");
    }
}

}  // namespace vantix
