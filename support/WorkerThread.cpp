#include "support/WorkerThread.h"

#include <tuple>

#include "framework/Guard.h"

namespace vantix {
namespace {

using StartBlock = std::function<void()>;

constexpr DWORD kStopWaitMs = 10;

}  // namespace

bool WorkerThread::Start(std::function<void()> function, HANDLE* outHandle) {
    if (!function)
        return false;
    auto block = std::make_unique<StartBlock>(std::move(function));
    const HANDLE thread = CreateThread(nullptr, 0, threadProc, block.get(), 0, nullptr);
    if (!thread)
        return false;
    std::ignore = block.release();  // the thread's now
    thread_.reset(thread);
    if (outHandle)
        *outHandle = thread;
    return true;
}

DWORD WINAPI WorkerThread::threadProc(void* startBlock) {
    const std::unique_ptr<StartBlock> block(static_cast<StartBlock*>(startBlock));
    return noThrow<DWORD>(0, [&] {
        (*block)();
        return 0;
    });
}

bool WorkerThread::Stop(DWORD* waitResult) {
    if (!thread_)
        return false;
    const DWORD result = WaitForSingleObject(thread_.get(), kStopWaitMs);
    if (result == WAIT_TIMEOUT) {
        thread_.reset();
        return true;
    }
    if (waitResult)
        *waitResult = result;
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

bool WorkerThread::hasEnded() const {
    return !thread_ || WaitForSingleObject(thread_.get(), 0) == WAIT_OBJECT_0;
}

void WorkerThread::join(const Deadline& deadline) const {
    const HANDLE thread = thread_.get();
    if (thread && GetThreadId(thread) != GetCurrentThreadId())
        waitAnsweringSends({&thread, 1}, deadline);
}

}  // namespace vantix
