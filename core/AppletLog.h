#pragma once

#include "support/Log.h"

namespace vantix {

// Set by initialize, and kept after finalize.
inline std::atomic<LogFunc> appletLogFunction = nullptr;

constexpr Logger appletLogger(const wchar_t* classTag) {
    return {appletLogFunction, L"q7vantix", classTag};
}

}  // namespace vantix
