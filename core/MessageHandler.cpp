#include "core/MessageHandler.h"

#include "core/AppletLog.h"

namespace vantix {

MessageHandler::MessageHandler(std::span<const HandlerTable> tables) {
    for (const HandlerTable& table : tables) {
        for (const HandlerEntry& entry : table)
            registerHandler(entry.name, entry.function);
    }
}

void MessageHandler::registerHandler(const std::wstring& name, MessageHandlerFunc function) {
    handlers_[name] = function;
}

bool MessageHandler::invokeHandler(const std::wstring& name, const Command& command,
                                   std::wstring& reply) const {
    const auto found = handlers_.find(name);
    if (found == handlers_.end())
        return false;
    reply = found->second(command);
    return true;
}

std::wstring MessageHandler::handle(const Command& command) const {
    appletLogger(L"MessageHandler").trace(L"handle ~> %s", command.message);
    std::wstring reply;
    if (!invokeHandler(command.message, command, reply))
        reply = L"MethodNotFoundError";
    return reply;
}

}  // namespace vantix
