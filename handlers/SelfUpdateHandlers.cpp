// The application's own update. A package installation reports no progress for a long time, so a
// thread keeps the bar moving until real progress overtakes it.
#include <algorithm>
#include <optional>

#include "handlers/Handlers.h"

namespace vantix {
namespace {

constexpr int kPseudoProgressLimit = 90;
constexpr int kPseudoProgressHeadStart = 2;
constexpr DWORD kPseudoProgressStepMs = 5000;

// A progress message, cut around its value so that the rest can go out as it came.
struct ProgressText {
    std::wstring prefix;
    std::wstring suffix;
    int value;

    std::wstring with(int other) const { return prefix + StringUtils::IntToString(other) + suffix; }
};

std::optional<ProgressText> splitProgressVal(const std::wstring& text) {
    constexpr std::wstring_view kOpening = L"<progressVal>";
    const std::size_t opening = text.find(kOpening);
    const std::size_t closing = text.find(L"</progressVal>");
    if (opening == std::wstring::npos || closing == std::wstring::npos || closing < opening)
        return std::nullopt;
    const std::size_t start = opening + kOpening.size();
    return ProgressText{text.substr(0, start), text.substr(closing),
                        StringUtils::DecimalToInt(text.substr(start, closing - start))};
}

void showProgress(const std::wstring& text) {
    ui().sendMessageToUI(L"SelfUpdate", text);
}

// It goes on by itself, so it ends at the quit too.
void pseudoProgressThreadProc(const ProgressText& start, const StopSignal& stop) {
    // Tested under the guard: after its stop, the value may be another thread's.
    const auto step = [&](PseudoProgress& progress) -> std::optional<int> {
        if (stop.requested() || appContext().quitHasBegun() ||
            progress.pseudoProgressValue >= kPseudoProgressLimit)
            return std::nullopt;
        return ++progress.pseudoProgressValue;
    };
    while (const std::optional<int> value = appContext().pseudoProgress.with(step)) {
        showProgress(start.with(*value));
        stop.sleep(kPseudoProgressStepMs);
    }
}

// Takes the progress over for a new thread; null while one has been started and not yet stopped.
// The thread is started by the caller, once the guard is released.
std::shared_ptr<StopSignal> claimPseudoProgress(const std::optional<ProgressText>& start) {
    return appContext().pseudoProgress.with([&](PseudoProgress& progress) {
        if (progress.pseudoProgressStop)
            return std::shared_ptr<StopSignal>();
        progress.pseudoProgressStop = std::make_shared<StopSignal>();
        // The bar runs from 0 to 90, whatever the start says.
        if (start)
            progress.pseudoProgressValue =
                std::clamp(start->value, 0, kPseudoProgressLimit) + kPseudoProgressHeadStart;
        return progress.pseudoProgressStop;
    });
}

// False when one has been started and not yet stopped. A start without a value runs no thread, but
// holds the progress until the next message stops it.
bool startPseudoProgress(const std::wstring& text) {
    const std::optional<ProgressText> start = splitProgressVal(text);
    const std::shared_ptr<StopSignal> stop = claimPseudoProgress(start);
    if (!stop)
        return false;
    handlerLog.milestone(L"IPC package update detected. Running psuedo progress for sometime.");
    if (start)
        appContext().startThread(
            [start = *start, stop] { pseudoProgressThreadProc(start, *stop); });
    return true;
}

// What the view is to get for a real progress: nothing while it is behind the pseudo progress, for
// the bar must not go back.
std::optional<std::wstring> reconcileProgress(const std::wstring& text, int real, bool isError) {
    bool behind = false;
    const PseudoProgress stopped = appContext().pseudoProgress.with([&](PseudoProgress& progress) {
        behind = progress.pseudoProgressStop && real <= progress.pseudoProgressValue && !isError;
        if (!progress.pseudoProgressStop || behind)
            return PseudoProgress();
        progress.pseudoProgressStop->request();
        return std::exchange(progress, {.pseudoProgressValue = progress.pseudoProgressValue});
    });
    if (behind)
        return std::nullopt;
    if (!stopped.pseudoProgressStop)
        return text;

    handlerLog.milestone(L"Stop running Psuedo Progress");
    const std::optional<ProgressText> error = isError ? splitProgressVal(text) : std::nullopt;
    return error ? error->with(std::max(real, stopped.pseudoProgressValue)) : text;
}

std::wstring onSelfUpdateMessage(const Command& command) {
    handlerLog.trace(L"SelfUpdate");
    const XMLParser message(command.xmlData);
    if (message && message.isTrueAt(L"//data/IPCPackageInstallationStart") &&
        startPseudoProgress(command.xmlData))
        return {};

    std::optional<std::wstring> text = command.xmlData;
    if (std::wstring real;
        message && message.stringValueForXQuery(L"//data/ProgressInfo/progressVal", real)) {
        text = reconcileProgress(command.xmlData, StringUtils::DecimalToInt(real),
                                 message.textAt(L"//data/ProgressInfo/status") == L"error");
    }
    if (!text)
        return {};
    showProgress(*text);
    return kTrue;
}

// The service is about to be replaced, and will not answer.
std::wstring onUpdateSelected(const Command&) {
    handlerLog.trace(L"SUUpdateSelected");
    appContext().pingEnabled = false;
    return kTrue;
}

std::wstring onUpdateCancelled(const Command&) {
    handlerLog.trace(L"SUUpdateCanceled");
    appContext().pingEnabled = true;
    return kTrue;
}

// Announced whatever the notification preferences say.
std::wstring doSelfUpdate(const Command& command) {
    ApplicationContext& context = appContext();
    context.trayNotifier->sendTrayNotification(
        {.message = context.localize(L"$$$/QLNC/NewVersionNotification"),
         .onActionMessage = L"ShowUpdateDialog",
         .receiver = command.source()});
    context.updateNotified = true;
    mainWindow().hideMainWindow();
    return kTrue;
}

std::wstring showUpdateDialog(const Command&) {
    appContext().showNewVersionDialog();
    return showContainerWindow({});
}

std::wstring onBannerAction(const Command& command) {
    UIManager::HandleMessagesFromSelfUpdateDeprecatedBanner(command.xmlData);
    return kTrue;
}

std::wstring forwardAction(const Command& command) {
    Command action = command;
    action.message = payloadText(command, L"//action");
    return appContext().businessLogic.sendCommand(std::move(action));
}

constexpr HandlerEntry kHandlers[] = {
    {L"SelfUpdateMessage", onSelfUpdateMessage},
    {L"SUUpdateSelected", onUpdateSelected},
    {L"SUUpdateCanceled", onUpdateCancelled},
    {L"DoSelfUpdate", doSelfUpdate},
    {L"ShowUpdateDialog", showUpdateDialog},
    {L"HandleMessagesFromSelfUpdateDeprecatedBanner", onBannerAction},
    {L"SelfUpdateEventHandle", forwardAction},
    {L"OXASignInEventHandle", forwardAction},
};

}  // namespace

HandlerTable selfUpdateHandlers() {
    return kHandlers;
}

}  // namespace vantix
