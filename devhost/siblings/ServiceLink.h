#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "devhost/MessageThread.h"
#include "devhost/service/Protocol.h"
#include "framework/Window.h"

namespace vantix::devhost {

// The host's end of the line to the service's process. It has a thread of its own, because a
// hidden launch blocks the UI thread until the service has spoken.
class ServiceLink : private Window {
public:
    // `relay` is given the name of each message of the service.
    explicit ServiceLink(std::function<void(const wchar_t*)> relay);
    ~ServiceLink() override;

    // Starts the service as the system would at log-in, and waits until it can be reached.
    void start();

    void request(service::Request request) const;

    // A service that starts from now on neither announces itself nor answers pings.
    void setSilent(bool silent) { silent_ = silent; }
    bool isSilent() const { return silent_; }

    // One for every start, also of a second process beside the first.
    std::vector<std::wstring> commandLines() const { return commandLines_.get(); }

    static bool isRunning();

    // Kills the service and its broker.
    static void killAll();

private:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::function<void(const wchar_t*)> relay_;
    std::atomic<bool> silent_ = false;
    std::atomic<int> announcements_ = 0;
    Guarded<std::vector<std::wstring>> commandLines_;
    MessageThread thread_;
};

}  // namespace vantix::devhost
