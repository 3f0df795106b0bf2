#pragma once

#include <map>
#include <span>
#include <string>

#include "core/Command.h"

namespace vantix {

// Runs on the thread that delivered the message. The reply may be empty.
using MessageHandlerFunc = std::wstring (*)(const Command&);

struct HandlerEntry {
    const wchar_t* name;
    MessageHandlerFunc function;
};

using HandlerTable = std::span<const HandlerEntry>;

// Finds the handler of a message by its exact name. Only read once it is built, so any thread may
// use it.
class MessageHandler {
public:
    explicit MessageHandler(std::span<const HandlerTable> tables);

    void registerHandler(const std::wstring& name, MessageHandlerFunc function);

    // False, with `reply` untouched, for an unknown name.
    bool invokeHandler(const std::wstring& name, const Command& command, std::wstring& reply) const;

    std::wstring handle(const Command& command) const;

private:
    std::map<std::wstring, MessageHandlerFunc> handlers_;
};

}  // namespace vantix
