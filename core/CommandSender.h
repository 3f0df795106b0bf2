#pragma once

#include "core/ExternalGateway.h"
#include "core/MessageData.h"

namespace vantix {

// Sends asynchronous messages under one fixed source identity.
class CommandSender {
public:
    CommandSender(const ExternalGateway& gateway, AppletIdentity source)
        : gateway_(gateway), source_(std::move(source)) {}

    // False, and nothing is sent, for an empty name.
    bool sendToCommandCenter(const std::wstring& message, const std::wstring& xmlData,
                             const AppletIdentity& target = {}) const;
    bool broadcast(const std::wstring& message, const std::wstring& xmlData) const;

    // What the notification's receiver lacks is first taken from the source, in the caller's
    // record.
    std::wstring sendTrayNotification(TrayNotificationData& notification) const;
    std::wstring sendTrayNotification(TrayNotificationData&& notification) const {
        return sendTrayNotification(notification);
    }

private:
    const ExternalGateway& gateway_;
    const AppletIdentity source_;
};

}  // namespace vantix
