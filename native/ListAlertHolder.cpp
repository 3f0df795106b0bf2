#include "native/ListAlertHolder.h"

#include <utility>

#include "core/ApplicationContext.h"
#include "framework/Application.h"
#include "native/CAlertWithListDlg.h"
#include "resources/Resource.h"

namespace vantix {
namespace {

constexpr DWORD kNoPatience = 0;

DWORD threadOf(HWND window) {
    return GetWindowThreadProcessId(window, nullptr);
}

bool hasEnded(HANDLE thread) {
    return !thread || WaitForSingleObject(thread, 0) != WAIT_TIMEOUT;
}

// Known to have ended, so that its windows are gone and no message of theirs can come.
bool isKnownToHaveEnded(HANDLE thread) {
    return thread && WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
}

}  // namespace

ListAlertHolder::ListAlertHolder(ApplicationContext& context, const Window& mainWindow)
    : context_(context), mainWindow_(mainWindow) {}

ListAlertHolder::~ListAlertHolder() {
    close();
}

void ListAlertHolder::show(const AlertWithList& alert) {
    if (context_.stopping.requested())
        return;
    state_.with([&](State& state) { state.queued = alert; });
    showQueued();
}

// A thread whose windows have all gone may still be alive: it is asked, not its window.
DWORD ListAlertHolder::showingThread(const State& state) const {
    if (const HWND mainWindow = mainWindow_.handle())
        return threadOf(mainWindow);
    if (state.shower.dialog && !hasEnded(state.shower.threadHandle.get()))
        return state.shower.thread;
    return GetCurrentThreadId();
}

void ListAlertHolder::showQueued() {
    if (context_.stopping.requested())
        return;
    const DWORD self = GetCurrentThreadId();
    HWND handOver = nullptr;
    DialogPtr dialog;
    const DWORD thread = state_.with([&](const State& state) {
        const DWORD showing = showingThread(state);
        if (showing != self)
            // A thread still making its list window shows the newest alert once it has made it.
            handOver = mainWindow_.handle()  ? mainWindow_.handle()
                       : state.shower.dialog ? state.shower.dialog->handle()
                                             : nullptr;
        else if (state.shower.thread == self && !hasEnded(state.shower.threadHandle.get()))
            dialog = state.shower.dialog;  // not that of an ended thread that had the same id
        return showing;
    });
    if (thread != self) {
        if (handOver)
            PostMessageW(handOver, CAlertWithListDlg::WM_SHOW_QUEUED, 0, 0);
        return;
    }

    if (!dialog) {
        dialog = std::make_shared<CAlertWithListDlg>(context_, [this] { showQueued(); });
        UniqueHandle threadHandle(OpenThread(SYNCHRONIZE, FALSE, self));
        Shower replaced = state_.with([&](State& state) {
            return std::exchange(state.shower, {dialog, self, std::move(threadHandle)});
        });
        retire(std::move(replaced));
    }
    if (!dialog->handle()) {
        if (!dialog->createModeless(IDD_LIST_ALERT)) {
            // The next list alert tries again, on its own thread. What is given up goes out of
            // the lock.
            const Shower givenUp = state_.with([&](State& state) {
                return state.shower.dialog == dialog ? std::exchange(state.shower, {}) : Shower{};
            });
            return;
        }
        dialog->holdUntilDestroyed(dialog);
    }
    // Only by the one that shows them: another thread may have taken over meanwhile.
    const std::optional<AlertWithList> alert = state_.with([&](State& state) {
        return state.shower.dialog == dialog ? std::exchange(state.queued, std::nullopt)
                                             : std::nullopt;
    });
    if (alert && !context_.stopping.requested())
        dialog->showAlert(*alert);
}

void ListAlertHolder::retire(Shower shower) {
    if (shower.dialog)
        shower.dialog->destroy(kNoPatience);
    // What goes, goes out of the lock.
    std::vector<Shower> gone;
    state_.with([&](State& state) {
        if (shower.dialog && shower.dialog->handle())
            state.leaving.push_back(std::move(shower));
        std::erase_if(state.leaving, [&](Shower& leaving) {
            if (leaving.dialog->handle() && !isKnownToHaveEnded(leaving.threadHandle.get()))
                return false;
            gone.push_back(std::move(leaving));
            return true;
        });
    });
    for (const Shower& each : gone) {
        if (isKnownToHaveEnded(each.threadHandle.get()))
            each.dialog->forgetWindowOfEndedThread();
    }
}

void ListAlertHolder::hide() {
    std::optional<AlertWithList> dropped;
    const DialogPtr dialog = state_.with([&](State& state) {
        dropped = std::exchange(state.queued, std::nullopt);
        return state.shower.dialog;
    });
    if (dialog)
        dialog->hideFromAnyThread();
}

// A window of this thread is destroyed while its objects are bound to it, so that its list empties
// quickly. One of another thread may have its messages dispatched at any time later, even after
// the host has given up its last reference on the module.
void ListAlertHolder::close() {
    State closed = state_.with([](State& state) { return std::exchange(state, {}); });
    if (closed.shower.dialog)
        closed.leaving.push_back(std::move(closed.shower));
    bool leftToOthers = false;
    for (const Shower& each : closed.leaving) {
        if (isKnownToHaveEnded(each.threadHandle.get())) {
            each.dialog->forgetWindowOfEndedThread();
            continue;
        }
        each.dialog->destroy(kNoPatience);
        leftToOthers = leftToOthers || each.dialog->handle();
    }
    if (leftToOthers)
        pinCurrentModule();
}

}  // namespace vantix
