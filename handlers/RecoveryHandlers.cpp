// A lost render process, a view that could not be created, and the screen for a script error.
#include "handlers/Handlers.h"
#include "support/FileUtils.h"
#include "support/ProcessUtils.h"
#include "uimanager/ViewLockGuard.h"

namespace vantix {
namespace {

NamedLock uiRecreateLock(L"QLNC.LOCK.UIRECREATE.ID");

constexpr int cefHelperCountDueToRelaunchThreshold = 3;
constexpr DWORD kPauseAfterDetachMs = 300;

constexpr wchar_t kRelaunchButton[] = L"relaunchWithoutConfirm";
constexpr wchar_t kHelpButton[] = L"getHelpInitialization";

std::wstring onRenderProcessTerminated(const Command& command) {
    ApplicationContext& context = appContext();
    handlerLog.milestone(L"Inside OnRenderProcessTerminated");
    ui().docReady = false;
    if (++context.cefHelperCountDueToRelaunch > cefHelperCountDueToRelaunchThreshold) {
        handlerLog.error(
            L"cefHelperCountDueToRelaunch > cefHelperCountDueToRelaunchThreshold. Unable to launch "
            L"CEF helper after retries.");
        return L"1";
    }
    if (ProcessUtils::CountProcessesForCurrentUser(service::kExecutable) == 0)
        return L"0";

    ui().createView(command.xmlData.empty() || payloadText(command, L"//isReload") != kFalse);
    context.businessLogic.sendMessage(bl::kOnRenderProcessTerminated);
    return L"1";
}

// A sign-out may take the retries away at any moment.
bool spendRetry() {
    int left = uiCreationRetriesLeft;
    while (left > 0 && !uiCreationRetriesLeft.compare_exchange_weak(left, left - 1)) {
    }
    return left > 0;
}

std::wstring onUICreationFailed(const Command&) {
    const ApplicationContext& context = appContext();
    handlerLog.milestone(L"Inside UICreationFailed");
    // The view is made again through the host. A sign-out delivered from here on takes the
    // retries away, and after the quit nothing is made again.
    const FlowEnd ends(context.signInOrder.signOutAfter(context.signInOrder.latest()));
    const ViewLockGuard guard(uiRecreateLock);
    if (!guard || !spendRetry())
        return kTrue;

    ui().detachMainView();
    context.stopping.sleep(kPauseAfterDetachMs);
    if (ends())
        return kTrue;
    Command recreate = Command::toApplet(knownApplet(applet::kSelf), bl::kOnRenderProcessTerminated,
                                         L"<isReload>false</isReload>");
    recreate.mainThread = true;
    context.gateway->sendViaHost(recreate);
    return kTrue;
}

std::wstring showErrorScreen(const Command& command) {
    handlerLog.error(L"Got error in Javascript in UI: %s", command.xmlData);
    std::wstring page;
    if (!FileUtils::GetProductDirectory(page)) {
        handlerLog.error(L"Unable to get QLNC Path to get error screen");
        return kFalse;
    }
    for (const wchar_t* element : {L"QLN", L"resource", L"UICore", L"error.html"})
        FileUtils::AppendPath(page, element);
    ui().sendMessageToUI(
        L"changeURL",
        buildXml(L"<xmldata></xmldata>",
                 {{L"guid", appContext().gateway->appletInstanceID()}, {L"url", page}}));
    return kTrue;
}

std::wstring fillErrorScreen(const Command&) {
    const ApplicationContext& context = appContext();
    handlerLog.trace(L"Initialized Error View");
    const std::wstring description = buildXml(
        L"<data/>",
        {{L"title", context.localize(L"$$$/QLNC/ErrorScreen/Initilization/Title")},
         {L"primarybutton", context.localize(L"$$$/QLNC/ErrorScreen/Initilization/PrimaryButton")},
         {L"primarybuttonaction", kRelaunchButton},
         {L"secondarybutton",
          context.localize(L"$$$/QLNC/ErrorScreen/Initilization/SecondaryButton")},
         {L"secondarybuttonaction", kHelpButton}});
    ui().sendMessageToUI(L"ErrorConfig", description, UIManager::Recipient::ContainerUI);
    return {};
}

std::wstring relaunchWithoutConfirm(const Command&) {
    appContext().businessLogic.post(bl::kRelaunchConfirmationDone);
    return {};
}

std::wstring openInitializationHelp(const Command&) {
    handlerLog.milestone(L"Opening Get Help for Initialization Failed Screen");
    ProcessUtils::OpenURLInBrowser(
        appContext().localize(L"$$$/QLNC/ErrorScreen/Initilization/GetHelp"));
    return {};
}

std::wstring repairInstallation(const Command&) {
    handlerLog.milestone(L"Handling Repair Installation from intiailization failed screen");
    return {};
}

// Without its payload.
std::wstring forwardErrorDialogClick(const Command& command) {
    appContext().businessLogic.sendMessage(command.message);
    return kSuccess;
}

constexpr HandlerEntry kHandlers[] = {
    {bl::kOnRenderProcessTerminated, onRenderProcessTerminated},
    {L"UICreationFailed", onUICreationFailed},
    {L"QLUiErrorHandler", showErrorScreen},
    {L"QLUiErrorInitialized", fillErrorScreen},
    {kRelaunchButton, relaunchWithoutConfirm},
    {kHelpButton, openInitializationHelp},
    {L"repairInstallation", repairInstallation},
    {bl::kErrorDialogAcceptClick, forwardErrorDialogClick},
    {bl::kErrorDialogCancelClick, forwardErrorDialogClick},
};

}  // namespace

HandlerTable recoveryHandlers() {
    return kHandlers;
}

}  // namespace vantix
