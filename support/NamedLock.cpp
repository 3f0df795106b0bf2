#include "support/NamedLock.h"

#include "support/Wait.h"

namespace vantix {
namespace {

// Only a waiter that is inside another thread's SendMessage can be what the holder waits for.
bool acquire(HANDLE mutex, const StopSignal& stop) {
    const bool insideSend = (InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_REPLIED)) == ISMEX_SEND;
    const HANDLE objects[] = {mutex, stop.handle()};
    const DWORD result = waitAnsweringSends(objects, insideSend ? kDeadlockPatienceMs : INFINITE);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED_0;
}

}  // namespace

NamedLock::NamedLock(std::wstring name)
    : name_(std::move(name)), mutex_(CreateMutexW(nullptr, FALSE, nullptr)) {}

NamedLockGuard::NamedLockGuard(NamedLock& lock, const StopSignal& stop)
    : lock_(lock), held_(acquire(lock.mutex_.get(), stop)) {}

NamedLockGuard::~NamedLockGuard() {
    if (held_)
        ReleaseMutex(lock_.mutex_.get());
}

}  // namespace vantix
