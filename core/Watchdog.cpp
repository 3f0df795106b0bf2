// The context's supervision of the background service. Ticks run on the start-up thread, and each
// start has a thread that waits for the service to announce itself. Once the quit has begun,
// nothing more is killed or started.
#include "core/AppletLog.h"
#include "core/ApplicationContext.h"
#include "support/FileUtils.h"
#include "support/ProcessUtils.h"

namespace vantix {
namespace {

constexpr Logger logger = appletLogger(L"ApplicationContext");

constexpr int pingMissThreshold = 3;
constexpr int krvLaunchDueToPingMissThreshold = 3;

constexpr DWORD kAcknowledgementWaitMs = 10000;
constexpr DWORD kPauseAfterKillMs = 3000;
constexpr int kChecksAfterKill = 6;
constexpr DWORD kPauseBetweenChecksMs = 1000;

bool isServiceRunning() {
    return ProcessUtils::CountProcessesForCurrentUser(service::kExecutable) > 0;
}

std::wstring serviceUnder(std::wstring folder) {
    const bool joined = FileUtils::AppendPath(folder, L"KRV") &&
                        FileUtils::AppendPath(folder, service::kExecutable);
    return joined ? folder : std::wstring();
}

std::wstring findService() {
    const std::wstring installed = serviceUnder(FileUtils::GetInstallDirectory());
    return FileUtils::Exists(installed) ? installed
                                        : serviceUnder(FileUtils::GetSharedInstallDirectory());
}

void reportCorruption(const ApplicationContext& context) {
    context.sendToHostProcess(L"OnQLNCorruption", L"false");
}

// False when the watchdog is to go no further: the quit began before the pause ended.
bool pause(const ApplicationContext& context, DWORD milliseconds) {
    context.stopping.sleep(milliseconds);
    return !context.quitHasBegun();
}

}  // namespace

bool ApplicationContext::sendPeriodicPingMessageToService() {
    logger.trace(L"periodic Morva Desktop Service Ping >> pingMissCount => %d",
                 pingMissCount.load());
    if (!pingEnabled) {
        logger.trace(L"Pinging is not enabled,returning from sendPeriodicPingMessageToService");
        return false;
    }
    if (++pingMissCount <= pingMissThreshold) {
        sendPing();
        return true;
    }

    if (isServiceRunning()) {
        logger.error(
            L"LoadTimeLogs: KRV seems to be hanged. No response upon pinging.. KRV/Pellam "
            L"issue...Killing KRV & Pellam");
        killServiceAndBroker();
        pingMissCount = 0;
    }
    if (quitHasBegun())
        return true;

    logger.milestone(
        L"LoadTimeLogs : PingMissCount crosses pingMissThreshold. Launching KRV Service "
        L"Executable");
    const int launches = ++krvLaunchCountDueToPingMiss;
    logger.trace(L"LoadTimeLogs:KRV Launch Count due to Ping Miss => %d", launches);
    if (launches <= krvLaunchDueToPingMissThreshold) {
        sendToCore(L"ReleaseWaitingRequests");
        launchKRVExecutable(true);
    } else {
        logger.error(
            L"krvLaunchCountDueToPingMiss > krvLaunchDueToPingMissThreshold. Looks like KRV s "
            L"crashing continuously so no point in launching again. Asking the user to "
            L"reinstall...");
        reportCorruption(*this);
        pingEnabled = false;
    }
    return true;
}

void ApplicationContext::sendPing() const {
    if (const auto sender = commandCenter.get())
        sender->sendToCommandCenter(L"qlnc.app.PingRequest", {}, {.id = service::kId});
}

void ApplicationContext::killServiceAndBroker() {
    for (const wchar_t* executable : {service::kBrokerExecutable, service::kExecutable}) {
        if (quitHasBegun())
            return;
        ProcessUtils::KillProcessesForCurrentUser(executable, nullptr, stopping);
    }
    if (!pause(*this, kPauseAfterKillMs))
        return;
    sendPing();
    pause(*this, kPauseAfterKillMs);
}

bool ApplicationContext::ensureKRVLaunched() {
    if (quitHasBegun())
        return true;  // nothing is started after the quit, and every caller ends there
    // A second look, in case the service is just starting.
    const bool runningAtFirst = isServiceRunning();
    if (isServiceRunning() || runningAtFirst) {
        logger.milestone(
            L"LoadTimeLogs : KRV is already running.. Launching it to pass command line...");
        launchKRVExecutableHelper();
        return false;
    }
    if (!launchKRVExecutable(false))
        return true;  // the quit began meanwhile
    logger.milestone(
        L"LoadTimeLogs : KRV is not running.. Launching it & disabled ping, waiting for Started up "
        L"message...");
    return true;
}

bool ApplicationContext::launchKRVExecutable(bool runningCheck) {
    if (quitHasBegun())
        return false;
    const bool wasPinging = pingEnabled.exchange(false);
    pingMissCount = 0;

    if (runningCheck)
        logger.milestone(L"LoadTimeLogs : Inside launchKRVExecutable - Doing running check");
    if (runningCheck && isServiceRunning()) {
        logger.warning(L"KillAllUserProcessInstances >> process-name => %s", service::kExecutable);
        ProcessUtils::KillProcessesForCurrentUser(service::kExecutable, nullptr, stopping);
        for (int checks = 1; isServiceRunning(); ++checks) {
            if (checks < kChecksAfterKill && pause(*this, kPauseBetweenChecksMs))
                continue;
            if (!quitHasBegun())
                logger.warning(L"Could not kill already running Quillon Service instance!");
            // So that the next tick tries again.
            pingMissCount = pingMissThreshold;
            if (wasPinging)
                pingEnabled = true;
            return false;
        }
    }
    launchKRVExecutableHelper();
    return true;
}

void ApplicationContext::launchKRVExecutableHelper() {
    if (quitHasBegun())
        return;
    const std::wstring executable = findService();
    std::vector<std::wstring> arguments = buildKRVLaunchArguments();
    arguments.emplace_back(L"--waitForRegistration=true");
    logger.milestone(
        L"LoadTimeLogs : Inside launchKRVExecutableHelper Going to launch KRV from path %s",
        executable);

    // Before the start, so that the new service finds the new event. The previous wait is woken,
    // and sees that it has been replaced.
    const QUOBEvents::EventPtr launched = QUOBEvents::CreateEvnt();
    if (const QUOBEvents::EventPtr previous = krvLaunchedEvent.exchange(launched))
        QUOBEvents::SetEvnt(previous);

    if (DWORD error = 0; !ProcessUtils::LaunchProcess(executable, arguments, error, 0))
        reportCorruption(*this);
    ackWaitThread.set(startThread([this, launched] { threadWaitingForKRVAck(launched); }));
}

void ApplicationContext::threadWaitingForKRVAck(const QUOBEvents::EventPtr& launched) {
    logger.milestone(L"LoadTimeLogs: Inside threadWaitingForKRVAck...");
    const auto result = QUOBEvents::WaitforEvent(launched, kAcknowledgementWaitMs, stopping);
    if (result == QUOBEvents::kFailed || krvLaunchedEvent.get() != launched)
        return;
    if (result == QUOBEvents::kSignalled) {
        logger.trace(
            L"LoadTimeLogs : Inside threadWaitingForKRVAck.Got Acknowledgement from KRV..");
        return;
    }
    if (quitHasBegun()) {
        logger.milestone(
            L"LoadTimeLogs : Inside threadWaitingForKRVAck. Wait Timed out after the quit, so "
            L"leaving KRV alone");
        return;
    }

    logger.error(
        L"LoadTimeLogs: Inside threadWaitingForKRVAck. Wait Timed out...Restarting IPC Broker & "
        L"KRV");
    killServiceAndBroker();
    if (quitHasBegun())
        return;
    ensureKRVLaunched();
    logger.milestone(L"LoadTimeLogs : Inside threadWaitingForKRVAck. KRV restarted...");
}

std::vector<std::wstring> ApplicationContext::buildKRVLaunchArguments() const {
    std::vector<std::wstring> options;
    const XMLParser launch(launchXml.get());
    if (!launch)
        return options;
    for (const auto& [name, text] : launch.getMapFromNode(launch.root())) {
        if (name != L"instance" && name != L"appID" && name != L"appVersion")
            options.push_back(L"--" + name + L'=' + text);
    }
    return options;
}

}  // namespace vantix
