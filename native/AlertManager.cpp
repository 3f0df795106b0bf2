#include "native/AlertManager.h"

#include <optional>

#include "core/AppletLog.h"
#include "core/ApplicationContext.h"
#include "core/DialogRoom.h"

namespace vantix {
namespace {

constexpr Logger logger = appletLogger(L"AlertManager");

}  // namespace

bool AlertManager::showAlert(const AlertWithList& alert, const FlowEnd* ends) {
    if (!hasRoomForDialog(logger, L"alert")) {
        // As though it had been queued and cancelled at once. The alerts on screen still wait, so
        // the menus stay as they are.
        queue_.with([&](Queue& queue) {
            queue.plainAlertAction.clear();
            queue.plainAlertReceiver = alert.receiver;
        });
        sendAnswer(alert, L"Cancel");
        return true;
    }
    alertShowing = alert.type != AlertWithList::Type::ModalNoTitle;
    const AlertTicket ticket = queue_.with([&](Queue& queue) {
        queue.plainAlertAction = alert.onActionMessage;
        queue.plainAlertReceiver = alert.receiver;
        queue.pendingAlerts[++queue.lastTicket] = alert;
        return queue.lastTicket;
    });
    if (context_.mainWindow->showAlert(alert, ticket, ends))
        return true;
    // Taken back as an answer would take it, but nobody is told.
    const bool taken = queue_.with([&](Queue& queue) {
        const bool found = queue.pendingAlerts.erase(ticket) != 0;
        if (found)
            queue.plainAlertAction.clear();
        return found;
    });
    if (taken)
        alertShowing = false;
    return false;
}

void AlertManager::showUnqueued(const AlertWithList& alert) {
    if (hasRoomForDialog(logger, L"alert"))
        context_.mainWindow->showAlert(alert, kNoAlertTicket, nullptr);
    else
        onAlertCancel(kNoAlertTicket);
}

void AlertManager::onAlertButton(AlertTicket ticket, const wchar_t* suffix) {
    if (ticket == kNoAlertTicket) {
        context_.businessLogic.sendMessage(bl::kShowNextScrim);
        return;
    }
    const auto taken = queue_.with([&](Queue& queue) {
        auto found = queue.pendingAlerts.extract(ticket);
        if (found)
            queue.plainAlertAction.clear();
        return found;
    });
    if (!taken)
        return;
    alertShowing = false;
    sendAnswer(taken.mapped(), suffix);
}

void AlertManager::onAlertLink(AlertTicket ticket) {
    const auto alert = queue_.with([&](const Queue& queue) {
        const auto found = queue.pendingAlerts.find(ticket);
        return found == queue.pendingAlerts.end() ? std::nullopt : std::optional(found->second);
    });
    if (alert)
        sendAnswer(*alert, L"Link");
}

void AlertManager::confirmNewestAlert() {
    const AlertWithList alert = queue_.with([](Queue& queue) -> AlertWithList {
        // With nothing pending, the last receiver gets the remembered action, which by then has
        // been answered and forgotten: a message without a name.
        if (queue.pendingAlerts.empty())
            return {.onActionMessage = queue.plainAlertAction,
                    .receiver = queue.plainAlertReceiver};
        queue.plainAlertAction.clear();
        return queue.pendingAlerts.extract(std::prev(queue.pendingAlerts.end())).mapped();
    });
    alertShowing = false;
    sendAnswer(alert, L"");
}

void AlertManager::sendAnswer(const AlertWithList& alert, const wchar_t* suffix) const {
    Command answer =
        Command::toApplet(alert.receiver, alert.onActionMessage + suffix, alert.context);
    answer.mainThread = alert.sendViaMainThread;
    context_.gateway->sendAsyncMessageToApplet(answer);
    context_.businessLogic.sendMessage(bl::kShowNextScrim);
}

void AlertManager::showAlertWithList(const AlertWithList& alert) {
    listAlertReceiver_.set(alert.receiver);
    context_.mainWindow->showAlertWithList(alert);
}

void AlertManager::sendListAction(const std::wstring& message, const std::wstring& data) const {
    context_.gateway->sendAsyncMessageToApplet(
        Command::toApplet(listAlertReceiver_.get(), message, data));
}

}  // namespace vantix
