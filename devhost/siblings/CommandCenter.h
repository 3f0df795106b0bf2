#pragma once

#include <set>

#include "devhost/Host.h"
#include "devhost/siblings/ServiceLink.h"

namespace vantix::devhost {

// Carries messages to the service, and the service's messages to those who registered for them.
class CommandCenter : public Sibling {
public:
    explicit CommandCenter(Host& host);

    std::wstring handle(const Message& message) override;

    ServiceLink& service() { return service_; }

private:
    void relay(const wchar_t* name);

    Host& host_;
    Guarded<std::set<std::wstring>> registered_;  // by the applet
    ServiceLink service_;
};

}  // namespace vantix::devhost
