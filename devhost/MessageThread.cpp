/*
 * Runs tasks on one thread by way of a message-only window. run sends a pointer to the caller's
 * task and blocks, while post queues the task and sends only a wake-up, for which runNextPosted
 * takes the oldest one.
 */
#include "devhost/MessageThread.h"

#include <objbase.h>

#include <future>

namespace vantix::devhost {
namespace {

constexpr UINT kRunTask = WM_APP;        // lParam: the task
constexpr UINT kRunPosted = WM_APP + 1;  // lParam: the MessageThread

}  // namespace

HWND createMessageWindow(const wchar_t* windowClass, WNDPROC procedure) {
    WNDCLASSW description{};
    description.lpfnWndProc = procedure;
    description.lpszClassName = windowClass;
    // Fails harmlessly when the class exists already; the window then gets the procedure of the
    // first registration, so a class name must stay with one procedure.
    RegisterClassW(&description);
    return CreateWindowW(windowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

MessageThread::MessageThread() {
    std::promise<void> started;
    std::future<void> hasStarted = started.get_future();
    thread_ = std::thread([this, started = std::move(started)]() mutable {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        window_ = createMessageWindow(L"Vantix.DevHost.Thread", windowProc);
        started.set_value();
        loop();
        DestroyWindow(window_);
        CoUninitialize();
    });
    // Without this wait, run or post could use window_ before it is set.
    hasStarted.wait();
}

MessageThread::~MessageThread() {
    stop();
}

void MessageThread::run(const Task& task) const {
    // Blocks until the task is done, which keeps the reference valid. On the thread itself the
    // procedure is called directly, so a nested run does not deadlock.
    SendMessageW(window_, kRunTask, 0, reinterpret_cast<LPARAM>(&task));
}

void MessageThread::post(Task task) {
    // Queued before the message goes out, or the handler could find nothing to run.
    posted_.with([&](auto& tasks) { tasks.push_back(std::move(task)); });
    PostMessageW(window_, kRunPosted, 0, reinterpret_cast<LPARAM>(this));
}

void MessageThread::stop() {
    if (stopping_.exchange(true))
        return;
    // Wakes a loop that is blocked in GetMessageW; stopping_ is already set, so the loop then
    // ends. The join means that the thread must not stop itself.
    PostMessageW(window_, WM_QUIT, 0, 0);
    thread_.join();
}

void MessageThread::loop() {
    while (!stopping_) {
        MSG message;
        if (GetMessageW(&message, nullptr, 0, 0) == 0) {
            // Also counts the WM_QUIT from stop, if the loop gets to it.
            ++quitCount_;
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void MessageThread::runNextPosted() {
    const Task task = posted_.with([](auto& tasks) {
        // A menu's loop can dispatch a message that a nested loop has already taken.
        if (tasks.empty())
            return Task();
        Task first = std::move(tasks.front());
        tasks.pop_front();
        return first;
    });
    // Runs outside the access to the queue, so a task may post another.
    if (task && !stopping_)
        task();
}

LRESULT CALLBACK MessageThread::windowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    if (message == kRunTask)
        (*reinterpret_cast<const Task*>(lParam))();
    else if (message == kRunPosted)
        reinterpret_cast<MessageThread*>(lParam)->runNextPosted();
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace vantix::devhost
