#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/Guarded.h"

namespace vantix::devhost {

// Owns the replies that the applet holds, so that one freed twice or never is noticed. Any thread.
class ReplyLedger {
public:
    const wchar_t* lend(std::wstring reply);

    // False for a text that is not on loan.
    bool takeBack(const wchar_t* reply);

    std::size_t onLoan() const;

private:
    Guarded<std::map<const wchar_t*, std::unique_ptr<std::wstring>>> replies_;
};

}  // namespace vantix::devhost
