// The tray icon, its notifications, and the menu that it shares with the settings button.
#include "handlers/Handlers.h"
#include "uimanager/UniversalSettingsMenuHandler.h"

namespace vantix {
namespace {

std::wstring updateDock(const Command& command) {
    mainWindow().updateBadge(DockData::fromXml(command.xmlData));
    return kTrue;
}

std::wstring changeNotificationIcon(const Command& command) {
    const NotificationIconData icon = NotificationIconData::fromXml(command.xmlData);
    if (icon.iconType == TrayState::Badge && !appContext().badgingEnabled) {
        handlerLog.milestone(
            L"Inside ChangeNotificationIcon. Notification Badging feature is currently disabled. "
            L"Ignoring request");
        return kFalse;
    }
    mainWindow().setTrayIconState(icon);
    return kTrue;
}

std::wstring showTrayNotificationIcon(const Command& command) {
    mainWindow().setTrayIconVisible(payloadText(command, L"//value") == kTrue);
    return kTrue;
}

std::wstring showTrayNotification(const Command& command) {
    handlerLog.trace(L"TrayNotification");
    if (prefs().plainClient.getValue(pref::kShowNotifications) == kTrue)
        appContext().trayNotifier->sendTrayNotification(
            TrayNotificationData::fromXml(command.xmlData));
    return kTrue;
}

std::wstring sendToNotificationCenter(const Command& command) {
    appContext().gateway->sendViaHost({.targetType = target::kHostProcess,
                                       .message = command.message,
                                       .xmlData = command.xmlData});
    return {};
}

std::wstring handleSettingsClick(const Command& command) {
    ui().showSettingsMenu(command.xmlData);
    return kTrue;
}

std::wstring isMenuItemWithContextEnabled(const Command& command) {
    UniversalSettingsMenuHandler& menu = *appContext().menuHandler;
    menu.refreshPanelMenuLists();
    return StringUtils::BoolToString(menu.isMenuItemWithContextEnabled(command.xmlData));
}

std::wstring openHelpLink(const Command&) {
    prefs().openHelp();
    return kTrue;
}

constexpr HandlerEntry kHandlers[] = {
    {L"UpdateDock", updateDock},
    {L"ChangeNotificationIcon", changeNotificationIcon},
    {L"ShowTrayNotificationIcon", showTrayNotificationIcon},
    {L"ShowTrayNotification", showTrayNotification},
    {L"SendToNotificationCenter", sendToNotificationCenter},
    {L"HandleSettingsClick", handleSettingsClick},
    {L"IsMenuItemWithContextEnabled", isMenuItemWithContextEnabled},
    {L"OpenHelpLink", openHelpLink},
};

}  // namespace

HandlerTable trayHandlers() {
    return kHandlers;
}

}  // namespace vantix
