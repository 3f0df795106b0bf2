/*
 * Hosts a native control in a real dialog for the tests of controls. add() makes the control a
 * visible child of the host, mouse messages or keys then go to it, and takeCommands() empties the
 * message queue and hands over what the host was told. The fixture has one style sheet, which
 * serves whichever control a test styles.
 */
#pragma once

#include <vector>

#include "framework/Dialog.h"
#include "native/styles/IniStylesManager.h"
#include "resources/Resource.h"
#include "tests/common/TestSupport.h"
#include "tests/native/Canvas.h"
#include "tests/native/DrawingTest.h"

namespace vantix::test {

// An empty dialog on the screen, which records the commands that it gets.
class HostDialog : public Dialog {
public:
    HostDialog() {
        createModeless(IDD_MAIN);
        hookKeyboard();
        show();
    }

    // Those since the last call, once all posted messages have been handled.
    std::vector<int> takeCommands() {
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        return std::exchange(commands_, {});
    }

private:
    bool OnCmdMsg(int id, int notification) override {
        // The id is the low word and the notification the high one, so id 7 with BN_CLICKED, which
        // is 0, is recorded as plain 7.
        commands_.push_back(MAKELONG(id, notification));
        return true;
    }

    std::vector<int> commands_;
};

class ControlFixture : public DrawingTest {
protected:
    void add(Window& control, const wchar_t* windowClass, int id, const RECT& rect, DWORD style = 0,
             const std::wstring& text = {}) {
        ASSERT_TRUE(control.create(windowClass, text, WS_CHILD | WS_VISIBLE | style, rect,
                                   host.handle(), id));
    }

    // A sheet whose section "[S]" has these lines.
    const IStylesManager* sheet(const std::string& lines) {
        // Replaces the one sheet, so a pointer from an earlier call sees the new lines.
        sheet_ = IniStylesManager(96);
        sheet_.parseText("[S]\n" + lines);
        return &sheet_;
    }

    static void mouse(const Window& control, UINT message, POINT point = {4, 4}) {
        SendMessageW(control.handle(), message, 0, MAKELPARAM(point.x, point.y));
    }

    // Both return the commands that result.
    std::vector<int> click(const Window& control, UINT down = WM_LBUTTONDOWN) {
        mouse(control, down);
        mouse(control, WM_LBUTTONUP);
        return host.takeCommands();
    }

    std::vector<int> press(WPARAM key) {
        std::vector<int> commands;
        for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
            // Posted so that it passes through the message loop. The focus is asked for again for
            // the key up, since the key down may have moved it.
            PostMessageW(GetFocus(), message, key, 1);
            for (const int id : host.takeCommands())
                commands.push_back(id);
        }
        return commands;
    }

    HostDialog host;

private:
    IniStylesManager sheet_;
};

}  // namespace vantix::test
