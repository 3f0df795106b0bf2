#pragma once

#include <atomic>
#include <memory>

#include "devhost/Await.h"
#include "devhost/Host.h"

namespace vantix::test {

// Holds up the first message of a name, and with it the handler that sent it, until it is opened.
class Gate {
public:
    Gate(devhost::Host& host, const std::wstring& name) {
        host.intercept(name, [state = state_](const devhost::Message&) {
            if (!state->reached.exchange(true))
                devhost::await(L"the gate to open", [&] { return state->open.load(); });
            return std::nullopt;
        });
    }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    ~Gate() { open(); }

    void awaitReached() const {
        devhost::await(L"a message at the gate", [&] { return state_->reached.load(); });
    }

    void open() { state_->open = true; }

private:
    struct State {
        std::atomic<bool> reached = false;
        std::atomic<bool> open = false;
    };

    const std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace vantix::test
