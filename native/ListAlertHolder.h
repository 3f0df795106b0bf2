#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/MessageData.h"
#include "framework/Guarded.h"
#include "framework/Handles.h"

namespace vantix {

class ApplicationContext;
class CAlertWithListDlg;
class Window;

// The list alert's window, and the one thread that shows the list alerts in it. Once the main
// window exists, that is the main window's thread. Before, it is the thread that made the list
// window, for as long as that thread lives, or else the thread that shows a list alert next.
//
// A window stays with the thread that made it. When the showing passes to another thread, the old
// window's thread is asked to destroy it, and the new thread makes a window of its own.
class ListAlertHolder {
public:
    ListAlertHolder(ApplicationContext& context, const Window& mainWindow);
    ListAlertHolder(const ListAlertHolder&) = delete;
    ListAlertHolder& operator=(const ListAlertHolder&) = delete;
    ~ListAlertHolder();

    // Any thread. Shows the alert at once on the thread that shows them, and is otherwise queued
    // for it; the newest one queued is the one shown.
    void show(const AlertWithList& alert);

    // Any thread: shows what is queued when this is the thread that shows the list alerts, or hands
    // it to that thread.
    void showQueued();

    // Any thread.
    void hide();

    // Destroys every list window; those of another thread that does not answer are left to it.
    void close();

private:
    using DialogPtr = std::shared_ptr<CAlertWithListDlg>;

    struct Shower {
        DialogPtr dialog;
        DWORD thread = 0;
        UniqueHandle threadHandle;  // tells when the thread has ended
    };
    struct State {
        std::optional<AlertWithList> queued;
        Shower shower;
        std::vector<DialogPtr> leaving;  // whose windows their threads have yet to destroy
    };

    DWORD showingThread(const State& state) const;
    void retire(DialogPtr dialog);

    ApplicationContext& context_;
    const Window& mainWindow_;
    Guarded<State> state_;
};

}  // namespace vantix
