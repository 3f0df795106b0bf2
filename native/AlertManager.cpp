#include "native/AlertManager.h"

#include <optional>

#include "core/ApplicationContext.h"

namespace vantix {

void AlertManager::showAlert(const AlertWithList& alert) {
    alertShowing = alert.type != AlertWithList::Type::ModalNoTitle;
    const AlertTicket ticket = queue_.with([&](Queue& queue) {
        queue.plainAlertReceiver = alert.receiver;
        queue.pendingAlerts[++queue.lastTicket] = alert;
        return queue.lastTicket;
    });
    context_.mainWindow->showAlert(alert, ticket);
}

void AlertManager::onAlertButton(AlertTicket ticket, const wchar_t* suffix) {
    if (ticket == kNoAlertTicket) {
        context_.businessLogic.sendMessage(bl::kShowNextScrim);
        return;
    }
    const auto taken =
        queue_.with([&](Queue& queue) { return queue.pendingAlerts.extract(ticket); });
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
        // With nothing pending, the last receiver gets a message without a name.
        if (queue.pendingAlerts.empty())
            return {.receiver = queue.plainAlertReceiver};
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
