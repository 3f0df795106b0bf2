#include "framework/ModalScope.h"

#include <set>

#include "framework/Guarded.h"

namespace vantix {
namespace {

constexpr UINT WM_CANCEL_MODAL = WM_APP;

Guarded<std::set<HWND>> openScopes;
thread_local int depthOnThread = 0;

}  // namespace

ModalScope::ModalScope(std::function<void()> cancel) : cancel_(std::move(cancel)) {
    ++depthOnThread;
    if (create(L"Static", {}, 0, {}, HWND_MESSAGE, 0))
        openScopes.with([this](auto& scopes) { scopes.insert(handle()); });
}

ModalScope::~ModalScope() {
    openScopes.with([this](auto& scopes) { scopes.erase(handle()); });
    --depthOnThread;
}

bool ModalScope::hasRoom() {
    return depthOnThread < kMaxDepth;
}

void ModalScope::cancelAll() {
    for (const HWND scope : openScopes.get())
        PostMessageW(scope, WM_CANCEL_MODAL, 0, 0);
}

LRESULT ModalScope::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_CANCEL_MODAL)
        return Window::WindowProc(message, wParam, lParam);
    cancel_();
    return 0;
}

}  // namespace vantix
