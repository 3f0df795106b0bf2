#include "native/ListAlertHolder.h"

#include <utility>

#include "core/ApplicationContext.h"
#include "native/CAlertWithListDlg.h"
#include "resources/Resource.h"

namespace vantix {
namespace {

// Ample for a thread that runs a message loop, or waits answering sent messages. One that does
// neither is not waited for: its window goes when that thread gets to the request, or ends.
constexpr DWORD kHandOverPatienceMs = 200;

DWORD threadOf(HWND window) {
    return GetWindowThreadProcessId(window, nullptr);
}

bool hasEnded(HANDLE thread) {
    return !thread || WaitForSingleObject(thread, 0) != WAIT_TIMEOUT;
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
        else if (state.shower.thread == self)
            dialog = state.shower.dialog;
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
        retire(std::move(replaced.dialog));
    }
    if (!dialog->handle() && !dialog->createModeless(IDD_LIST_ALERT)) {
        // The next list alert tries again, on its own thread. What is given up goes out of the
        // lock.
        const Shower givenUp = state_.with([&](State& state) {
            return state.shower.dialog == dialog ? std::exchange(state.shower, {}) : Shower{};
        });
        return;
    }
    // Only by the one that shows them: another thread may have taken over meanwhile.
    const std::optional<AlertWithList> alert = state_.with([&](State& state) {
        return state.shower.dialog == dialog ? std::exchange(state.queued, std::nullopt)
                                             : std::nullopt;
    });
    if (alert && !context_.stopping.requested())
        dialog->showAlert(*alert);
}

// Its thread may still be using it, and keeps it until then.
void ListAlertHolder::retire(DialogPtr dialog) {
    if (dialog)
        dialog->destroy(kHandOverPatienceMs);
    std::vector<DialogPtr> gone;
    state_.with([&](State& state) {
        if (dialog && dialog->handle())
            state.leaving.push_back(std::move(dialog));
        std::erase_if(state.leaving, [&](DialogPtr& leaving) {
            if (leaving->handle())
                return false;
            gone.push_back(std::move(leaving));
            return true;
        });
    });
}

void ListAlertHolder::hide() {
    if (const DialogPtr dialog =
            state_.with([](const State& state) { return state.shower.dialog; }))
        dialog->hide();
}

// Each window is destroyed while its objects are bound to it, so that its list empties quickly.
void ListAlertHolder::close() {
    State closed = state_.with([](State& state) { return std::exchange(state, {}); });
    if (closed.shower.dialog)
        closed.leaving.push_back(std::move(closed.shower.dialog));
    for (const DialogPtr& dialog : closed.leaving)
        dialog->destroy();
}

}  // namespace vantix
