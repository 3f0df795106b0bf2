#include "framework/Window.h"

#include <commctrl.h>

#include <tuple>
#include <utility>
#include <vector>

#include "framework/Application.h"
#include "framework/Geometry.h"
#include "framework/Guard.h"
#include "framework/Guarded.h"

namespace vantix {
namespace {

// Registered, because a subclassed control has private messages of its own above WM_USER.
const UINT destroyMessage = RegisterWindowMessageW(L"Vantix.Window.Destroy");
const UINT hideMessage = RegisterWindowMessageW(L"Vantix.Window.Hide");
const UINT releaseMessage = RegisterWindowMessageW(L"Vantix.Window.Release");  // wParam: the id
const UINT reflectedDrawItem = RegisterWindowMessageW(L"Vantix.Window.DrawItem");
const UINT reflectedMeasureItem = RegisterWindowMessageW(L"Vantix.Window.MeasureItem");

// How many messages of this module's windows this thread is inside. An object that its window
// held goes only once they have all returned: the window may have been destroyed inside one of
// them, by a message sent to its thread while it waited.
thread_local int dispatching = 0;
thread_local bool anyLeft = false;

struct LeftObject {
    DWORD thread = 0;
    std::shared_ptr<Window> object;
};
Guarded<std::vector<LeftObject>> leftObjects;

void modifyBits(HWND window, int index, DWORD remove, DWORD add) {
    const DWORD old = GetWindowLongW(window, index);
    const DWORD changed = (old & ~remove) | add;
    if (changed != old)
        SetWindowLongW(window, index, static_cast<LONG>(changed));
}

}  // namespace

Window::~Window() {
    link_->object = nullptr;
    if (ownsWindow_)
        destroy();
    else
        release();
}

bool Window::create(const wchar_t* windowClass, const std::wstring& text, DWORD style,
                    const RECT& rect, HWND parent, int id) {
    if (handle())
        return false;
    const ActivationScope commonControls;
    return adopt(CreateWindowExW(0, windowClass, text.c_str(), style, rect.left, rect.top,
                                 widthOf(rect), heightOf(rect), parent, reinterpret_cast<HMENU>(id),
                                 moduleHandle, nullptr));
}

bool Window::adopt(HWND window) {
    if (!subclass(window))
        return false;
    ownsWindow_ = true;
    return true;
}

bool Window::subclass(HWND window) {
    if (!window || handle())
        return false;
    // The window holds this reference until WM_NCDESTROY.
    auto reference = std::make_unique<std::shared_ptr<Link>>(link_);
    if (!SetWindowSubclass(window, dispatch, reinterpret_cast<UINT_PTR>(link_.get()),
                           reinterpret_cast<DWORD_PTR>(reference.get())))
        return false;
    std::ignore = reference.release();
    link_->window = window;
    ownsWindow_ = false;
    PreSubclassWindow();
    return true;
}

void Window::destroy(DWORD patienceMs) {
    const HWND window = handle();
    if (!window)
        return;
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
        DestroyWindow(window);
    else if (patienceMs == 0)
        PostMessageW(window, destroyMessage, 0, 0);
    else if (!SendMessageTimeoutW(window, destroyMessage, 0, 0, SMTO_NORMAL, patienceMs, nullptr))
        PostMessageW(window, destroyMessage, 0, 0);
}

void Window::hideFromAnyThread() {
    const HWND window = handle();
    if (!window)
        return;
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
        hide();
    else
        PostMessageW(window, hideMessage, 0, 0);
}

void Window::holdUntilDestroyed(std::shared_ptr<Window> self) {
    if (self.get() == this && handle())
        link_->heldByWindow = std::move(self);
}

// This object may go with the last line.
void Window::forgetWindowOfEndedThread() {
    link_->window = nullptr;
    const std::shared_ptr<Window> held = std::move(link_->heldByWindow);
}

// Until its window's thread has it, the subclass passes every message on.
void Window::release() {
    const HWND window = handle();
    if (!window)
        return;
    const auto id = reinterpret_cast<UINT_PTR>(link_.get());
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
        PostMessageW(window, releaseMessage, id, 0);
        return;
    }
    DWORD_PTR reference = 0;
    if (GetWindowSubclass(window, dispatch, id, &reference))
        unhook(window, id, reference);
}

void Window::unhook(HWND window, UINT_PTR id, DWORD_PTR reference) {
    const std::unique_ptr<std::shared_ptr<Link>> last(
        reinterpret_cast<std::shared_ptr<Link>*>(reference));
    (*last)->window = nullptr;
    RemoveWindowSubclass(window, dispatch, id);
    letGoOnceIdle(std::move((*last)->heldByWindow));
}

void Window::letGoOnceIdle(std::shared_ptr<Window> object) {
    if (!object || dispatching == 0)
        return;  // it goes here
    leftObjects.with([&](std::vector<LeftObject>& left) {
        left.push_back({GetCurrentThreadId(), std::move(object)});
    });
    anyLeft = true;
}

// Their destructors run outside the lock.
void Window::letGoOfThoseLeft() {
    anyLeft = false;
    std::vector<LeftObject> mine;
    leftObjects.with([&](std::vector<LeftObject>& left) {
        std::erase_if(left, [&](LeftObject& each) {
            if (each.thread != GetCurrentThreadId())
                return false;
            mine.push_back(std::move(each));
            return true;
        });
    });
}

LRESULT CALLBACK Window::dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                  UINT_PTR id, DWORD_PTR reference) {
    auto* const held = reinterpret_cast<std::shared_ptr<Link>*>(reference);
    if (message == WM_NCDESTROY) {
        unhook(window, id, reference);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    if (message == destroyMessage)
        return DestroyWindow(window);
    if (message == hideMessage)
        return ShowWindow(window, SW_HIDE);
    if (message == releaseMessage) {
        if (wParam != id)
            return DefSubclassProc(window, message, wParam, lParam);
        unhook(window, id, reference);
        return 0;
    }

    Window* const object = (*held)->object;
    if (!object)
        return DefSubclassProc(window, message, wParam, lParam);
    ++dispatching;
    const LRESULT result =
        noThrow<LRESULT>(0, [&] { return object->WindowProc(message, wParam, lParam); });
    if (--dispatching == 0 && anyLeft)
        letGoOfThoseLeft();
    return result;
}

LRESULT Window::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = handle();
    if (!window)
        return 0;  // destroyed inside this very message

    if (message == reflectedDrawItem) {
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    if (message == reflectedMeasureItem) {
        MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    }
    if ((message == WM_DRAWITEM || message == WM_MEASUREITEM) && wParam != 0) {
        const UINT reflected = message == WM_DRAWITEM ? reflectedDrawItem : reflectedMeasureItem;
        if (SendDlgItemMessageW(window, static_cast<int>(wParam), reflected, wParam, lParam))
            return TRUE;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

bool Window::isOfWindowClass(const wchar_t* name) const {
    return hasWindowClass(handle(), name);
}

RECT Window::clientRect() const {
    RECT rect{};
    GetClientRect(handle(), &rect);
    return rect;
}

RECT Window::windowRect() const {
    RECT rect{};
    GetWindowRect(handle(), &rect);
    return rect;
}

RECT Window::rectInParent() const {
    RECT rect = windowRect();
    if (style() & WS_CHILD)
        MapWindowPoints(nullptr, GetParent(handle()), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void Window::setBounds(const RECT& rect) {
    SetWindowPos(handle(), nullptr, rect.left, rect.top, widthOf(rect), heightOf(rect),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::resizeClient(SIZE size) {
    const SIZE client = sizeOf(clientRect());
    if (client.cx == size.cx && client.cy == size.cy)
        return;
    const SIZE whole = sizeOf(windowRect());
    SetWindowPos(handle(), nullptr, 0, 0, whole.cx - client.cx + size.cx,
                 whole.cy - client.cy + size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

DWORD Window::style() const {
    return GetWindowLongW(handle(), GWL_STYLE);
}

DWORD Window::exStyle() const {
    return GetWindowLongW(handle(), GWL_EXSTYLE);
}

void Window::modifyStyle(DWORD remove, DWORD add) {
    modifyBits(handle(), GWL_STYLE, remove, add);
}

void Window::modifyExStyle(DWORD remove, DWORD add) {
    modifyBits(handle(), GWL_EXSTYLE, remove, add);
}

std::wstring Window::text() const {
    return windowText(handle());
}

void Window::setText(const std::wstring& text) {
    SetWindowTextW(handle(), text.c_str());
}

HFONT Window::font() const {
    return reinterpret_cast<HFONT>(SendMessageW(handle(), WM_GETFONT, 0, 0));
}

void Window::show(int command) {
    ShowWindow(handle(), command);
}

// To InvalidateRect and PostMessage a null window means every window, and the calling thread.
void Window::invalidate(bool erase) {
    if (const HWND window = handle())
        InvalidateRect(window, nullptr, erase);
}

void Window::post(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (const HWND window = handle())
        PostMessageW(window, message, wParam, lParam);
}

std::wstring windowText(HWND window) {
    std::wstring text(GetWindowTextLengthW(window), L'\0');
    text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1));
    return text;
}

bool hasWindowClass(HWND window, const wchar_t* name) {
    wchar_t actual[1024] = {};
    return GetClassNameW(window, actual, static_cast<int>(std::size(actual))) &&
           _wcsicmp(actual, name) == 0;
}

void fillParent(HWND child, SIZE size) {
    SetWindowPos(child, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER);
}

}  // namespace vantix
