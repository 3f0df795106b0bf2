#include "framework/Dialog.h"

#include <algorithm>

#include "framework/Application.h"
#include "framework/Geometry.h"
#include "framework/Guard.h"
#include "framework/ModalScope.h"

namespace vantix {
namespace {

// Sent with the address of a key message; answered non-zero when the dialog has used it.
const UINT translateKeyMessage = RegisterWindowMessageW(L"Vantix.Dialog.TranslateKey");

const DLGTEMPLATE* findTemplate(UINT id) {
    return reinterpret_cast<const DLGTEMPLATE*>(
        resourceBytes(moduleHandle, MAKEINTRESOURCEW(id), RT_DIALOG).data());
}

bool isKeyMessage(const MSG& message) {
    return message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
}

}  // namespace

bool Dialog::createModeless(UINT templateId, HWND owner) {
    return createFrom(findTemplate(templateId), owner);
}

bool Dialog::createFrom(const DLGTEMPLATE* dialogTemplate, HWND owner) {
    if (!dialogTemplate || handle())
        return false;
    const ActivationScope commonControls;
    return CreateDialogIndirectParamW(moduleHandle, dialogTemplate, owner, dialogProc,
                                      reinterpret_cast<LPARAM>(this)) != nullptr;
}

INT_PTR CALLBACK Dialog::dialogProc(HWND window, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* const dialog = reinterpret_cast<Dialog*>(lParam);
    return noThrow(true, [&] { return !dialog->adopt(window) || dialog->OnInitDialog(); });
}

int Dialog::runModal(UINT templateId, HWND owner) {
    const DLGTEMPLATE* const dialogTemplate = findTemplate(templateId);
    return dialogTemplate ? runModal(*dialogTemplate, owner) : -1;
}

int Dialog::runModal(const DLGTEMPLATE& dialogTemplate, HWND owner) {
    const ModalScope scope([this] { endDialog(IDCANCEL); });
    if (!createFrom(&dialogTemplate, owner))
        return -1;

    const bool ownerWasDisabled = EnableWindow(owner, FALSE);
    runLoop();
    // Enabled while the dialog goes, or the activation would pass to another application.
    EnableWindow(owner, TRUE);
    destroy();
    if (ownerWasDisabled)
        EnableWindow(owner, FALSE);

    const int result = result_.exchange(kRunning);
    return result == kRunning ? IDCANCEL : result;
}

void Dialog::runLoop() {
    if (result_ == kRunning)
        show();
    while (result_ == kRunning && handle()) {
        // GetMessage would not return when a sent message destroys the dialog.
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (result_ == kRunning && handle())
                MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, 0);
            continue;
        }
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (isKeyMessage(message) && GetAncestor(message.hwnd, GA_ROOT) == handle() &&
            PreTranslateMessage(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Dialog::endDialog(int result) {
    int running = kRunning;
    if (result_.compare_exchange_strong(running, result))
        post(WM_NULL);
}

bool Dialog::PreTranslateMessage(MSG& message) {
    return IsDialogMessageW(handle(), &message);
}

bool Dialog::OnCmdMsg(int id, int notification) {
    if (notification != BN_CLICKED || (id != IDOK && id != IDCANCEL))
        return false;
    if (id == IDOK)
        OnOK();
    else
        OnCancel();
    return true;
}

LRESULT Dialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && OnCmdMsg(LOWORD(wParam), HIWORD(wParam)))
        return 0;
    if (message == translateKeyMessage && keyboardHook_)
        return PreTranslateMessage(*reinterpret_cast<MSG*>(lParam));
    return Window::WindowProc(message, wParam, lParam);
}

void Dialog::hookKeyboard() {
    keyboardHook_.reset(
        SetWindowsHookExW(WH_GETMESSAGE, keyboardHookProc, nullptr, GetCurrentThreadId()));
}

LRESULT CALLBACK Dialog::keyboardHookProc(int code, WPARAM removal, LPARAM lParam) {
    auto& message = *reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && (removal & PM_REMOVE) && isKeyMessage(message)) {
        // The hook sees the keys of the host's windows too.
        const HWND root = GetAncestor(message.hwnd, GA_ROOT);
        if (GetWindowThreadProcessId(root, nullptr) == GetCurrentThreadId() &&
            GetWindowLongPtrW(root, DWLP_DLGPROC) == reinterpret_cast<LONG_PTR>(dialogProc) &&
            SendMessageW(root, translateKeyMessage, 0, lParam))
            message.message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, removal, lParam);
}

void Dialog::centerWindow() {
    const HWND owner = GetWindow(handle(), GW_OWNER);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : handle(), MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
    const RECT& work = monitor.rcWork;

    RECT around = work;
    if (IsWindowVisible(owner) && !IsIconic(owner))
        GetWindowRect(owner, &around);

    const SIZE size = sizeOf(windowRect());
    const LONG x = around.left + (widthOf(around) - size.cx) / 2;
    const LONG y = around.top + (heightOf(around) - size.cy) / 2;
    setBounds(rectAt({std::max(work.left, std::min(x, work.right - size.cx)),
                      std::max(work.top, std::min(y, work.bottom - size.cy))},
                     size));
}

}  // namespace vantix
