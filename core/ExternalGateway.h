#pragma once

#include <atomic>
#include <string>

#include "core/Command.h"
#include "framework/Guarded.h"

namespace vantix {

// The applet's own identity, and the one road out to the host. Any thread.
//
// Every send returns the reply: empty when there is none, and while the host is not connected.
class ExternalGateway {
public:
    ExternalGateway();
    ExternalGateway(const ExternalGateway&) = delete;
    ExternalGateway& operator=(const ExternalGateway&) = delete;
    ~ExternalGateway();

    // What the start-up arguments do not give stays as it was.
    void readCommandLineArguments(const std::wstring& xml);
    AppletIdentity identity() const { return identity_.get(); }
    std::wstring appletInstanceID() const { return identity().instanceId; }
    std::wstring appletDIR() const { return appletDIR_.get(); }

    // Only the send callback: lines are logged through the module's own copy of the log callback,
    // and the host's other values are never read.
    void connect(const HostInterface& host) { send_ = host.sendMessage; }
    void disconnect() { send_ = nullptr; }

    // The command as it is.
    std::wstring sendViaHost(const Command& command) const;
    std::wstring sendMessage(const Command& command) const { return sendViaHost(command); }

    // With the source that the caller set.
    std::wstring sendMessageToCore(Command command) const;

    // From this applet.
    std::wstring sendMessageToApplet(Command command) const;
    std::wstring sendSyncMessageToApplet(Command command) const;
    std::wstring sendAsyncMessageToApplet(Command command) const;
    std::wstring sendSyncMessage(Command command) const;  // to the caller's target type

    // A question to the host's core, from this applet and without a payload.
    std::wstring askCore(const std::wstring& message) const;

private:
    std::wstring sendFromSelf(Command& command, bool isAsync) const;

    std::atomic<SendMessageFunc> send_ = nullptr;
    Guarded<AppletIdentity> identity_;
    Guarded<std::wstring> appletDIR_;
};

}  // namespace vantix
