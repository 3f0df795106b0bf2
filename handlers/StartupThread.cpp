// The thread that gets the service going after a launch, and pings it until the quit.
#include "core/CounterUtil.h"
#include "handlers/Handlers.h"

namespace vantix {
namespace {

constexpr int kTickSeconds = 15;
constexpr int kPingSeconds = 15;
constexpr int kPingSignalId = 0;

void pingServiceCallback(PeriodicSignal* signal) {
    if (signal->id == kPingSignalId)
        appContext().sendPeriodicPingMessageToService();
}

// A service that was already running has announced itself, and perhaps signed in, long ago.
void replayStartUp(ApplicationContext& context) {
    handlerLog.milestone(
        L"LoadTimeLogsKRV is already running...Simulating the Started up message...");
    const Command fromService{.sourceID = service::kId};
    onServiceLaunched(fromService);

    const std::wstring profile = fetchUserProfileXml();
    if (namesAUser(profile)) {
        context.userProfile->setProfileDataFromUI(profile);
        ui().waitForDom();
        const AppletIdentity businessLogic = context.businessLogic.identity();
        Command signedIn = Command::toApplet(knownApplet(applet::kSelf), L"SignInComplete", {},
                                             {businessLogic.id, businessLogic.version});
        signedIn.isAsync = true;
        context.gateway->sendViaHost(signedIn);
    } else {
        context.businessLogic.post(bl::kStartSignInWorkflow);
    }
    enableQuit(fromService);
}

}  // namespace

void startupThreadProc(ApplicationContext& context) {
    CounterUtil counter(L"QLNC.CONTAINER.BL.COUNTER.LOCK.ID");
    if (!context.ensureKRVLaunched() && !context.stopping.requested())
        replayStartUp(context);
    counter.add(PeriodicSignal(kPingSeconds / kTickSeconds, pingServiceCallback));
    context.businessLogic.post(bl::kOnUILaunch, context.launchXml.get());

    while (!context.quitConfirmationDone && !context.stopping.requested()) {
        counter.tick();
        const auto result = QUOBEvents::WaitforEvent(
            context.quitEvent, std::int64_t{kTickSeconds} * 1000, context.stopping);
        if (result == QUOBEvents::kFailed && !context.stopping.requested())
            handlerLog.warning(L"failure in WaitforEvent");
    }
}

}  // namespace vantix
