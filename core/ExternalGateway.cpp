#include "core/ExternalGateway.h"

#include "core/AppletLog.h"
#include "support/XMLParser.h"

namespace vantix {
namespace {

constexpr Logger logger = appletLogger(L"ExternalGateway");

}  // namespace

ExternalGateway::ExternalGateway() {
    logger.trace(L"Constructor...");
}

ExternalGateway::~ExternalGateway() {
    logger.trace(L"Destructor...");
}

void ExternalGateway::readCommandLineArguments(const std::wstring& xml) {
    const XMLParser arguments(xml);
    AppletIdentity own = identity();
    std::wstring folder = appletDIR();
    arguments.stringValueForXQuery(L"//CommandLineArguments/appletID", own.id);
    arguments.stringValueForXQuery(L"//CommandLineArguments/appletVersion", own.version);
    arguments.stringValueForXQuery(L"//CommandLineArguments/appletInstanceID", own.instanceId);
    arguments.stringValueForXQuery(L"//CommandLineArguments/appletDIR", folder);
    identity_.set(std::move(own));
    appletDIR_.set(std::move(folder));
}

std::wstring ExternalGateway::sendViaHost(const Command& command) const {
    const SendMessageFunc send = send_;
    if (!send)
        return {};
    const HostCommand block = command.toHostCommand();
    FreeReplyFunc freeReply = nullptr;
    const wchar_t* const reply = send(&block, &freeReply);
    if (!reply)
        return {};
    const ScopeExit release([&] {
        if (freeReply)
            freeReply(reply);
    });
    return reply;
}

std::wstring ExternalGateway::sendMessageToCore(Command command) const {
    command.targetType = target::kCore;
    return sendViaHost(command);
}

std::wstring ExternalGateway::sendMessageToApplet(Command command) const {
    logger.trace(L"sendMessageToApplet...");
    command.targetType = target::kApplet;
    return sendFromSelf(command, command.isAsync);
}

std::wstring ExternalGateway::sendSyncMessageToApplet(Command command) const {
    logger.trace(L"sendSyncMessageToApplet...");
    command.isAsync = false;
    return sendMessageToApplet(std::move(command));
}

std::wstring ExternalGateway::sendAsyncMessageToApplet(Command command) const {
    command.isAsync = true;
    return sendMessageToApplet(std::move(command));
}

std::wstring ExternalGateway::sendSyncMessage(Command command) const {
    logger.trace(L"sendSyncMessage...");
    return sendFromSelf(command, false);
}

std::wstring ExternalGateway::askCore(const std::wstring& message) const {
    return sendSyncMessage({.targetType = target::kCore,
                            .targetID = target::kCore,
                            .targetVersion = applet::kVersion,
                            .message = message});
}

std::wstring ExternalGateway::sendFromSelf(Command& command, bool isAsync) const {
    command.setSource(identity());
    command.isAsync = isAsync;
    return sendMessage(command);
}

}  // namespace vantix
