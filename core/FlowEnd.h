#pragma once

#include <functional>
#include <utility>

namespace vantix {

// Whether a flow of the applet's own is to go no further. The quit ends them all; a flow may have
// one more end of its own, as a sign-in has in a sign-out that the host delivered after it.
class FlowEnd {
public:
    FlowEnd() = default;
    explicit FlowEnd(std::function<bool()> ownEnd) : ownEnd_(std::move(ownEnd)) {}

    bool operator()() const;  // with the context

    // For a step that serves two flows: it goes on while either does.
    static FlowEnd whenBothEnd(FlowEnd first, FlowEnd second) {
        return FlowEnd(
            [first = std::move(first), second = std::move(second)] { return first() && second(); });
    }

private:
    std::function<bool()> ownEnd_;
};

}  // namespace vantix
