#pragma once

#include "core/AppletLog.h"
#include "core/ApplicationContext.h"
#include "support/NamedLock.h"

namespace vantix {

// Holds one of the view locks. When it is false, the caller skips its work.
class ViewLockGuard : public NamedLockGuard {
public:
    explicit ViewLockGuard(NamedLock& lock) : NamedLockGuard(lock, appContext().stopping) {
        if (!*this && !appContext().stopping.requested())
            appletLogger(L"UIManager").warning(L"Gave up waiting for %s", lock.name());
    }
};

}  // namespace vantix
