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
//
// Nothing here waits for another thread, which may run no loop for a long time: a window of
// another thread is hidden or destroyed by that thread when its loop comes to the request. Each
// window holds its object until then, so that none of its messages finds the object gone.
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

    // Any thread. The alert queued is dropped too: it came before.
    void hide();

    // Destroys the list windows of this thread. Those of another are left to it, and the module
    // stays loaded for them.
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
        // Left to their threads to destroy. Their windows hold them too; these are kept for the
        // windows of a thread that ends, which go without a message.
        std::vector<Shower> leaving;
    };

    DWORD showingThread(const State& state) const;
    void retire(Shower shower);

    ApplicationContext& context_;
    const Window& mainWindow_;
    Guarded<State> state_;
};

}  // namespace vantix
