#pragma once

#include "core/BusinessLogicMessages.h"
#include "core/ExternalGateway.h"

namespace vantix {

// The business-logic applet's identity, and the sends to it. Any thread.
class BusinessLogicClient {
public:
    enum Delivery { kSync, kAsync };

    explicit BusinessLogicClient(const ExternalGateway& gateway) : gateway_(gateway) {}

    AppletIdentity identity() const { return identity_.get(); }

    // Takes over the parts that are not empty.
    void adoptIdentity(const AppletIdentity& sender);
    void forgetInstance();

    // Addressed to that applet, for callers who choose the gateway's operation themselves.
    Command commandFor(const std::wstring& message, const std::wstring& xmlData = {}) const;

    // Leaves the caller's command addressed as it went: to that applet, from this one.
    std::wstring sendCommand(Command& command) const;
    std::wstring sendCommand(Command&& command) const { return sendCommand(command); }
    std::wstring sendCommand(const Command& command) const {
        Command copy = command;
        return sendCommand(copy);
    }
    std::wstring sendMessage(const std::wstring& message, const std::wstring& xmlData = {},
                             Delivery delivery = kSync) const;
    void post(const std::wstring& message, const std::wstring& xmlData = {}) const {
        sendMessage(message, xmlData, kAsync);
    }

    void sendQuit() const { post(bl::kQuit); }
    void broadcastProxyData(const std::wstring& user, const std::wstring& password,
                            bool save) const;
    void broadcastProxyScrimHidden() const;

private:
    const ExternalGateway& gateway_;
    Guarded<AppletIdentity> identity_{knownApplet(applet::kBusinessLogic)};
};

}  // namespace vantix
