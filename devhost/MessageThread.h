#pragma once

#include <windows.h>

#include <atomic>
#include <deque>
#include <functional>
#include <thread>

#include "framework/Guarded.h"

namespace vantix::devhost {

// A thread with COM and a message loop, which runs tasks for other threads. Tasks travel as window
// messages, so they run inside the modal loops of the applet too.
class MessageThread {
public:
    using Task = std::function<void()>;

    MessageThread();
    ~MessageThread();

    // Returns when the task has run.
    void run(const Task& task) const;

    // Tasks start in the order in which they were posted.
    void post(Task task);

    // The loop counts a WM_QUIT and goes on: the host has still to finalise the applet.
    int quitCount() const { return quitCount_; }

    // Drops the tasks that have not started and waits for the thread to end.
    void stop();

private:
    void loop();
    void runNextPosted();
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Guarded<std::deque<Task>> posted_;
    std::atomic<HWND> window_ = nullptr;
    std::atomic<int> quitCount_ = 0;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

// Registers the class if need be, and makes a message-only window of it on this thread.
HWND createMessageWindow(const wchar_t* windowClass, WNDPROC procedure);

}  // namespace vantix::devhost
