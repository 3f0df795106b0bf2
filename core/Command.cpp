#include "core/Command.h"

#include <cstring>
#include <exception>

#include "support/StringUtils.h"
#include "support/XMLParser.h"

namespace vantix {
namespace {

constexpr int kVersionWithRequestId = 2;

}  // namespace

Command Command::toApplet(const AppletIdentity& target, std::wstring message, std::wstring xmlData,
                          const AppletIdentity& source) {
    Command command{.targetType = target::kApplet,
                    .message = std::move(message),
                    .xmlData = std::move(xmlData)};
    command.setTarget(target);
    command.setSource(source);
    return command;
}

Command Command::fromHostCommand(const HostCommand& command) {
    const bool hasRequestId = command.version >= kVersionWithRequestId && command.requestID;
    return {.targetType = command.targetType,
            .targetID = command.targetID,
            .targetVersion = command.targetVersion,
            .targetInstanceID = command.targetInstanceID,
            .sourceID = command.sourceID,
            .sourceVersion = command.sourceVersion,
            .sourceInstanceID = command.sourceInstanceID,
            .requestID = hasRequestId ? command.requestID : L"",
            .message = command.message,
            .xmlData = command.xmlData,
            .isAsync = command.isAsync != 0,
            .enableLog = command.enableLog != 0,
            .mainThread = command.mainThread != 0,
            .isMsgExternal = command.isMsgExternal != 0};
}

HostCommand Command::toHostCommand() const {
    HostCommand block;
    std::memset(&block, 0, sizeof block);  // the padding too
    block.version = kVersionWithRequestId;
    block.targetType = targetType.c_str();
    block.targetID = targetID.c_str();
    block.targetVersion = targetVersion.c_str();
    block.targetInstanceID = targetInstanceID.c_str();
    block.sourceID = sourceID.c_str();
    block.sourceVersion = sourceVersion.c_str();
    block.sourceInstanceID = sourceInstanceID.c_str();
    block.message = message.c_str();
    block.xmlData = xmlData.c_str();
    block.isAsync = isAsync;
    block.enableLog = enableLog;
    block.mainThread = mainThread;
    block.requestID = requestID.c_str();
    block.isMsgExternal = isMsgExternal;
    return block;
}

std::wstring Command::toXml() const try {
    using StringUtils::BoolToString;
    XMLParser document(L"<command/>");
    if (!document)
        return kUndefinedReply;
    document.addFields(document.root(), {{L"requestID", requestID},
                                         {L"targetType", targetType},
                                         {L"targetID", targetID},
                                         {L"targetVersion", targetVersion},
                                         {L"targetInstanceID", targetInstanceID},
                                         {L"sourceID", sourceID},
                                         {L"sourceVersion", sourceVersion},
                                         {L"sourceInstanceID", sourceInstanceID},
                                         {L"message", message},
                                         {L"isAsync", BoolToString(isAsync)},
                                         {L"enableLog", BoolToString(enableLog)},
                                         {L"mainThread", BoolToString(mainThread)},
                                         {L"isMsgExternal", BoolToString(isMsgExternal)},
                                         {L"xmlData", L""}});
    if (!xmlData.empty()) {
        // A payload that is not XML goes in as text.
        if (const XMLParser payload(xmlData); payload)
            document.addChildToNode(payload.root(),
                                    document.getNodeForXQuery(L"//command/xmlData"));
        else
            document.setValueForXQuery(L"//command/xmlData", xmlData);
    }
    return document.xml();
} catch (const std::exception&) {
    return kUndefinedReply;  // it only goes to the log
}

void Command::setSource(const AppletIdentity& source) {
    sourceID = source.id;
    sourceVersion = source.version;
    sourceInstanceID = source.instanceId;
}

void Command::setTarget(const AppletIdentity& target) {
    targetID = target.id;
    targetVersion = target.version;
    targetInstanceID = target.instanceId;
}

}  // namespace vantix
