// The launch, and the readiness of the service and of the main view.
#include "core/AnalyicsClient.h"
#include "handlers/Handlers.h"

namespace vantix {
namespace {

constexpr wchar_t kLaunch[] = L"PreQLNCStartedUp";
// Its log lines have always named the service's announcement so.
constexpr wchar_t kServiceLaunchedFlow[] = L"OnQLNCStartedUp";

std::atomic<bool> firstStartedUpHandled = false;

// The command centre has always been given this very text, tabs and all.
std::wstring subscriptionText() {
    const std::wstring tabs(21, L'\t');
    return L"<msgTypes>" + tabs + L'\t' +
           LR"(<msgType sendMessageViaMainThread="false">any.plov.app.Launched</msgType>)" + tabs +
           L'\t' + LR"(<msgType sendMessageViaMainThread="false">qlui.app.PingResponse</msgType>)" +
           tabs + L"</msgTypes>";
}

void subscribeToService(ApplicationContext& context) {
    const auto sender =
        std::make_shared<const CommandSender>(*context.gateway, context.gateway->identity());
    context.commandCenter.set(sender);
    sender->sendToCommandCenter(L"QLNC.CmdCntr.registerMsg", subscriptionText());
}

void broadcastStartedUp() {
    constexpr wchar_t kName[] = L"any.qlnc.app.StartedUp";
    appContext().broadcast(kName,
                           buildXml(L"<message/>", {{L"status", L"success"}, {L"type", kName}}));
}

// The service's announcement from the registration on. False where the quit ended it.
bool announceUntilQuit(ApplicationContext& context) {
    context.preferencesDisableCount = 0;
    context.businessLogic.forgetInstance();
    unregisterApplets();
    if (context.quitHasBegun())
        return false;
    context.businessLogic.sendMessage(bl::kAppletRegistration, ui().getLoadedAppletsXml());
    if (context.quitHasBegun())
        return false;
    context.pingEnabled = true;
    handlerLog.milestone(
        L"LoadTimeLogs : Sent Applets for Registration to Container BL. Enabled Pining...");
    broadcastStartedUp();
    return true;
}

bool isLaunchAtLoginEnabled() {
    return prefs().plainClient.getValue(pref::kLaunchAtLogin) != kFalse;
}

bool isHiddenLaunch(const XMLParser& arguments) {
    if (arguments.isTrueAt(L"//CommandLineArguments/onOSstartup")) {
        handlerLog.milestone(
            L"LoadTimeLogs :Received onOSstartup = true. Checking for Launch at Login Preferences");
        if (!isLaunchAtLoginEnabled())
            return true;
        showWindowOnDomReady = false;
    }
    return arguments.isTrueAt(L"//CommandLineArguments/closeWindow");
}

enum class HiddenLaunch { NeedsWindow, Done, EndedAtQuit };

// A hidden launch only has to get the service going. It needs a window after all when the service
// is running and nobody is signed in.
HiddenLaunch completeHiddenLaunch(ApplicationContext& context) {
    context.hiddenMode = true;
    if (context.ensureKRVLaunched()) {
        // Until the service registers.
        for (int tries = 0; tries < 10 && !context.pingEnabled && !context.quitHasBegun(); ++tries)
            context.stopping.sleep(1000);
    } else {
        onServiceLaunched({});
        if (!context.quitHasBegun() && !namesAUser(fetchUserProfileXml()))
            return HiddenLaunch::NeedsWindow;
    }
    if (context.quitHasBegun())
        return HiddenLaunch::EndedAtQuit;
    handlerLog.milestone(
        L"LoadTimeLogs : Inside PreQLNCStartedUp, quitting UI vorn after Launching Headless Vorn");
    unregisterApplets();
    return HiddenLaunch::Done;
}

// False where the quit ended it.
bool reportLaunch(const ApplicationContext& context, const XMLParser& arguments) {
    AnalyicsClient analytics(context);
    const std::wstring version = context.gateway->askCore(L"GetCurrentApplicationVersion");
    if (context.quitHasBegun())
        return false;
    analytics.setQLNVersion(version);
    if (context.quitHasBegun())
        return false;
    const std::wstring workflow =
        arguments.textAt(L"//CommandLineArguments/whfInstallerWorkflowID");
    if (!workflow.empty())
        analytics.setWHFInstallerWorkflowID(workflow);

    context.gateway->sendViaHost(Command::toApplet(
        knownApplet(applet::kAnalytics), L"qlnc.analytics.uvo.addGlobalParams",
        buildXml(L"<analyticsParams/>",
                 {{L"Product_ID", arguments.textAt(L"//CommandLineArguments/sapCodeWhf")}}),
        context.gateway->identity()));
    if (context.quitHasBegun())
        return false;
    analytics.sendEvent(event::kDesktopAppLaunch, {}, {}, AnalyicsClient::kNoSubCode,
                        arguments.textAt(L"//CommandLineArguments/userGuid"));
    return true;
}

// The host may deliver the quit inside any call of the launch, which then ends at its next look
// with `reply` as far as it got. False where it ended so.
bool launchUntilQuit(const Command& command, std::wstring& reply) {
    ApplicationContext& context = appContext();
    context.launchXml.set(command.xmlData);
    const XMLParser arguments(command.xmlData);
    ui().docReady = true;
    subscribeToService(context);
    reply = kFalse;
    if (isHiddenLaunch(arguments)) {
        if (const HiddenLaunch hidden = completeHiddenLaunch(context);
            hidden != HiddenLaunch::NeedsWindow)
            return hidden == HiddenLaunch::Done;
    }
    if (context.quitHasBegun())
        return false;

    // Before the view exists, since its DOM may be ready at any time from then on.
    if (arguments.textAt(L"//CommandLineArguments/showwindow") == kFalse)
        showWindowOnDomReady = false;

    const std::wstring window = context.CreateContainerWindow();
    reply = mainWindowReply(window);
    handlerLog.milestone(
        L"LoadTimeLogs : Inside PreQLNCStartedUp, Native Window Created. Creating View now...");
    ui().createView(false);
    handlerLog.milestone(L"LoadTimeLogs : Inside PreQLNCStartedUp, Create View Done...");
    if (context.quitHasBegun())
        return false;

    const bool attached = prefs().plainClient.getValue(pref::kAttachWindow) == kTrue;
    if (context.quitHasBegun())
        return false;
    context.windowMode = attached ? WindowMode::Panel : WindowMode::Window;
    mainWindow().applyWindowMode();
    if (context.quitHasBegun())
        return false;

    // A second launch finds the thread started: a second one would ping and recover the service
    // twice.
    context.startupThread.with([&](std::shared_ptr<WorkerThread>& thread) {
        if (!thread)
            thread = context.startThread([&context] { startupThreadProc(context); });
    });

    if (!reportLaunch(context, arguments))
        return false;
    handlerLog.milestone(L"LoadTimeLogs : PreQLNCStartedUp done...");
    return true;
}

std::wstring launch(const Command& command) {
    std::wstring reply;
    if (!launchUntilQuit(command, reply))
        endedAtQuit(kLaunch);
    return reply;
}

std::wstring onPingResponse(const Command&) {
    appContext().pingMissCount = 0;
    return kSuccess;
}

std::wstring onPeriodicRefresh(const Command&) {
    handlerLog.trace(L"PeriodicRefresh: KRV is running, so resetting its launch count");
    appContext().krvLaunchCountDueToPingMiss = 0;
    return {};
}

std::wstring onDomReady(const Command&) {
    handlerLog.milestone(L"onDOMReady Received");
    // Read first: whoever waits for the DOM goes on to the sign-in, which clears the flag.
    const bool show = showWindowOnDomReady;
    ui().domReady = true;
    // A view created before the quit may still get ready after it.
    if (show && !appContext().quitHasBegun())
        mainWindow().showMainWindow();
    return kTrue;
}

std::wstring onDocReady(const Command&) {
    handlerLog.milestone(L"onDOCReady Received");
    if (ui().docReady.exchange(true))
        return kTrue;
    appContext().cefHelperCountDueToRelaunch = 0;
    if (!startedUpDeferred)
        return kTrue;

    // Makes up for what the announcement and the sign-in skipped while the document was lost. The
    // sign-in's part ends, as the sign-in does, at a sign-out delivered from here on.
    const SignInOrder& order = appContext().signInOrder;
    const FlowEnd ends(order.signOutAfter(order.latest()));
    const bool wasSignedIn = appContext().signInComplete;
    onServiceLaunched({});
    if (!wasSignedIn || ends())
        return kTrue;
    if (ui().viewCreated())
        ui().InitView(true, ends);
    else
        ui().createView(true, ends);
    return kTrue;
}

std::wstring initView(const Command&) {
    if (appContext().signInComplete)
        ui().InitView(true);
    return {};
}

std::wstring disableQuit(const Command& command) {
    handlerLog.trace(L"DisableQuit...%s", command.sourceID);
    ++appContext().quitDisableCount;
    return kTrue;
}

std::wstring isQuitEnabled(const Command&) {
    return StringUtils::BoolToString(appContext().isQuitEnabled());
}

constexpr HandlerEntry kHandlers[] = {
    {kLaunch, launch},
    {L"any.plov.app.Launched", onServiceLaunched},
    {L"qlui.app.PingResponse", onPingResponse},
    {L"PeriodicRefresh", onPeriodicRefresh},
    {L"onDOMReady", onDomReady},
    {L"onDOCReady", onDocReady},
    {L"InitView", initView},
    {L"EnableQuit", enableQuit},
    {L"DisableQuit", disableQuit},
    {L"IsQuitEnabled", isQuitEnabled},
};

}  // namespace

HandlerTable launchHandlers() {
    return kHandlers;
}

std::wstring onServiceLaunched(const Command&) {
    ApplicationContext& context = appContext();
    handlerLog.milestone(L"LoadTimeLogs: Inside OnQLNCStartedUp...");
    if (const QUOBEvents::EventPtr launched = context.krvLaunchedEvent.get())
        QUOBEvents::SetEvnt(launched);
    context.signInComplete = false;
    if (context.quitHasBegun()) {
        endedAtQuit(kServiceLaunchedFlow);
        return kSuccess;
    }

    bool ready = ui().docReady;
    if (!ready) {
        startedUpDeferred = true;
        ready = ui().docReady;  // "onDOCReady" may have come, and looked, in between
    }
    if (!ready) {
        handlerLog.error(
            L"LoadTimeLogs : Inside OnQLNCStartedUp: Doc is not ready, so returning failure");
        return kFailure;
    }

    startedUpDeferred = false;
    if (!announceUntilQuit(context)) {
        endedAtQuit(kServiceLaunchedFlow);
        return kSuccess;
    }

    // A service that has started again needs a new view.
    if (firstStartedUpHandled.exchange(true))
        ui().createView(false);
    handlerLog.milestone(L"LoadTimeLogs: End OnQLNCStartedUp...");
    return kSuccess;
}

// The count is not clamped: it may go below 0.
std::wstring enableQuit(const Command& command) {
    handlerLog.trace(L"EnableQuit...%s", command.sourceID);
    --appContext().quitDisableCount;
    return kTrue;
}

void unregisterApplets() {
    appContext().businessLogic.sendMessage(bl::kAppletUnRegistration);
}

}  // namespace vantix
