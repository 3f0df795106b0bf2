#pragma once

#include "devhost/Sibling.h"

namespace vantix::devhost {

// An applet that accepts everything and does nothing, as analytics and tray notifications may
// here. What it was sent is in the host's journal.
class Sink : public Sibling {
public:
    std::wstring handle(const Message&) override { return L"Success"; }
};

}  // namespace vantix::devhost
