#pragma once

#include <string>

#include "devhost/Message.h"

namespace vantix::devhost {

// Whatever the host routes messages to, other than the applet.
class Sibling {
public:
    Sibling() = default;
    Sibling(const Sibling&) = delete;
    Sibling& operator=(const Sibling&) = delete;
    virtual ~Sibling() = default;

    // Any thread, several at a time. Returns the reply.
    virtual std::wstring handle(const Message& message) = 0;
};

}  // namespace vantix::devhost
