#pragma once

#include <atomic>

#include "framework/Handles.h"
#include "framework/Window.h"

namespace vantix {

// A dialog, modeless or modal. The object owns its window.
class Dialog : public Window {
public:
    // Modeless, from a template in the module's resources.
    bool createModeless(UINT templateId, HWND owner = nullptr);

    // Shows the dialog and runs a message loop until endDialog; returns the id given there. Loops
    // nest. The result is IDCANCEL when the window is destroyed, the module shuts down, or WM_QUIT
    // arrives, which is posted again for the next loop; -1 when there could be no window.
    int runModal(UINT templateId, HWND owner);
    int runModal(const DLGTEMPLATE& dialogTemplate, HWND owner);

    // Any thread; the first call decides. The loop returns once those nested in it have.
    void endDialog(int result);

    HWND item(int id) const { return GetDlgItem(handle(), id); }

    // Centres the dialog on its owner when that is on screen, else on the work area.
    void centerWindow();

protected:
    // Returns false when it has set the focus itself.
    virtual bool OnInitDialog() { return true; }

    // A command from a control, a menu or a key. Returns whether it was handled.
    virtual bool OnCmdMsg(int id, int notification);
    virtual void OnOK() { endDialog(IDOK); }
    virtual void OnCancel() { endDialog(IDCANCEL); }

    // Sees the keys meant for the dialog or its controls. Returns true to swallow one.
    virtual bool PreTranslateMessage(MSG& message);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Gives a modeless dialog Tab, Enter and Escape, although the host's loop does not know it.
    void hookKeyboard();

private:
    bool createFrom(const DLGTEMPLATE* dialogTemplate, HWND owner);
    void runLoop();

    static INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK keyboardHookProc(int code, WPARAM removal, LPARAM message);

    static constexpr int kRunning = INT_MIN;
    std::atomic<int> result_ = kRunning;
    UniqueHook keyboardHook_;
};

}  // namespace vantix
