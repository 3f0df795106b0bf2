#include "support/WorkerThread.h"

#include <tuple>

#include "framework/Application.h"
#include "framework/Guard.h"

namespace vantix {
namespace {

struct StartBlock {
    std::function<void()> function;
    UniqueModule module;  // the thread's reference, given back as it ends
};

constexpr DWORD kStopWaitMs = 10;

// What the function holds is gone when this returns.
void run(StartBlock* startBlock) {
    const std::unique_ptr<StartBlock> block(startBlock);
    noThrow(0, [&] {
        block->function();
        return 0;
    });
}

}  // namespace

bool WorkerThread::Start(std::function<void()> function, HANDLE* outHandle) {
    if (!function)
        return false;
    // Taken before the thread exists: the module cannot go before the thread has ended.
    UniqueModule module = referenceCurrentModule();
    if (!module)
        return false;
    auto block = std::make_unique<StartBlock>(StartBlock{std::move(function), std::move(module)});
    const HANDLE thread = CreateThread(nullptr, 0, threadProc, block.get(), 0, nullptr);
    if (!thread)
        return false;               // the block gives the reference back
    std::ignore = block.release();  // the thread's now
    thread_.reset(thread);
    if (outHandle)
        *outHandle = thread;
    return true;
}

// Gives the module back only as the thread ends, so that no code of it runs after the last
// reference is gone. The thread's own variables, and what the function held, are gone by then.
DWORD WINAPI WorkerThread::threadProc(void* startBlock) {
    auto* const block = static_cast<StartBlock*>(startBlock);
    const HMODULE module = block->module.release();  // for FreeLibraryAndExitThread alone
    run(block);
    FreeLibraryAndExitThread(module, 0);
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
