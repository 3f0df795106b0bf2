#include "core/CommandSender.h"

namespace vantix {

bool CommandSender::sendToCommandCenter(const std::wstring& message, const std::wstring& xmlData,
                                        const AppletIdentity& target) const {
    if (message.empty())
        return false;
    Command command = Command::toApplet(target, message, xmlData, source_);
    command.targetType = target::kCommandCenter;
    command.isAsync = true;
    gateway_.sendViaHost(command);
    return true;
}

bool CommandSender::broadcast(const std::wstring& message, const std::wstring& xmlData) const {
    return sendToCommandCenter(message, xmlData, {.id = L"Broadcast"});
}

std::wstring CommandSender::sendTrayNotification(TrayNotificationData& notification) const {
    notification.receiver = notification.receiver.completedFrom(source_);
    Command command = Command::toApplet(knownApplet(applet::kTrayNotifications),
                                        L"ShowTrayNotification", notification.toXml(), source_);
    command.isAsync = true;
    return gateway_.sendViaHost(command);
}

}  // namespace vantix
