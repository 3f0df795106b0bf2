#include "uimanager/StatusBarManager.h"

#include "core/ApplicationContext.h"
#include "uimanager/UIManager.h"

namespace vantix {
namespace {

constexpr Logger logger = appletLogger(L"StatusBarManager");

constexpr wchar_t kViewMessage[] = L"StatusBar";

void sendBar(const StatusBarData& bar, const wchar_t* messageName) {
    XMLParser payload(bar.toXml());
    payload.addFields(payload.root(), {{L"messageName", messageName}});
    UIManager::getInstance().sendMessageToUI(kViewMessage, payload.xml());
}

}  // namespace

void StatusBarManager::showStatusBar(const StatusBarData& bar) {
    logger.trace(L"showStatusBar...");
    updateStatusBar(bar);
    sendBar(bar, L"ShowStatusBar");
}

void StatusBarManager::updateStatusBar(const StatusBarData& bar) {
    logger.trace(L"updateStatusBar...");
    lastShown_.set(bar);
    sendBar(bar, L"UpdateStatusBar");
}

void StatusBarManager::hideStatusBar() {
    logger.trace(L"hideStatusBar...");
    UIManager::getInstance().sendMessageToUI(
        kViewMessage, L"<StatusBar><messageName>HideStatusBar</messageName></StatusBar>");
}

void StatusBarManager::onStatusBarActionClicked() const {
    logger.trace(L"Status bar action clicked...");
    const StatusBarData bar = lastShown_.get();
    appContext().gateway->sendAsyncMessageToApplet(
        Command::toApplet(bar.receiver, bar.onActionMessage, bar.context));
}

}  // namespace vantix
