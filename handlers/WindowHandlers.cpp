// The main window, and the folder picker.
#include "handlers/Handlers.h"

namespace vantix {
namespace {

std::wstring getMainWindowPtr(const Command&) {
    handlerLog.trace(L"GetMainWindowPtr");
    return StringUtils::ToHexString(mainWindow().getMainWindowHandle());
}

std::wstring getMainWindowClientViewPtr(const Command&) {
    handlerLog.milestone(L"Inside GetMainWindowClientViewPtr");
    const HWND window = mainWindow().getMainWindowHandle();
    return window ? StringUtils::ToHexString(window) : kErrorReply;
}

std::wstring hideWindow(const Command&) {
    mainWindow().hideMainWindow();
    return kTrue;
}

std::wstring isWindowVisible(const Command&) {
    return StringUtils::BoolToString(mainWindow().isMainWindowVisible());
}

std::wstring enableMainWindowToHide(const Command&) {
    appContext().mainWindowMayHide = true;
    mainWindow().enableMainWindowToHide();
    return kTrue;
}

std::wstring disableMainWindowToHide(const Command&) {
    appContext().mainWindowMayHide = false;
    mainWindow().disableMainWindowToHide();
    return kTrue;
}

WindowMode otherMode(WindowMode mode) {
    return mode == WindowMode::Window ? WindowMode::Panel : WindowMode::Window;
}

// Switches both ways, in spite of its name. Switches on two threads at once tell the view in either
// order, so the thread that finds, once the view has been told, that the mode is no longer the one
// it told tells it again: the view's last word is always the mode that the window ends in.
std::wstring openAsWindow(const Command&) {
    handlerLog.trace(L"OpenAsWindow");
    std::atomic<WindowMode>& mode = appContext().windowMode;
    WindowMode before = mode;
    while (!mode.compare_exchange_weak(before, otherMode(before))) {
    }
    for (WindowMode told = otherMode(before);;) {
        ui().pinToMenu(told == WindowMode::Panel);
        const WindowMode now = mode;
        if (now == told || appContext().quitHasBegun())
            break;
        told = now;
    }
    handlerLog.trace(L"OpenAsWindow Done... Now Switching Window State");
    mainWindow().applyWindowMode();
    return kTrue;
}

std::wstring getWindowState(const Command&) {
    handlerLog.trace(L"GetWindowState");
    return appContext().windowMode == WindowMode::Window ? L"Window" : L"Menu";
}

std::wstring getWindowSizeMode(const Command&) {
    return appContext().windowSizeMode == WindowSizeMode::Small ? L"SMALL" : L"NORMAL";
}

std::wstring handleTopNavDrag(const Command&) {
    handlerLog.milestone(L"Inside HandleTopNavDrag");
    return kTrue;
}

std::wstring answerFolderRequest(const Command& request, const std::wstring& xmlData) {
    appContext().gateway->sendAsyncMessageToApplet(
        Command::toApplet(request.source(), L"ShowFileOpenDialog_Response", xmlData));
    return kTrue;
}

// Empty when cancelled.
std::wstring pickFolder() {
    if (!hasRoomForDialog(handlerLog, L"folder picker"))
        return {};
    return mainWindow().pickFolder();
}

std::wstring showFileOpenDialog(const Command& command) {
    handlerLog.trace(L"ShowFileOpenDialog");
    return answerFolderRequest(command, pickFolder());
}

std::wstring showFileOpenDialogWithData(const Command& command) {
    handlerLog.trace(L"ShowFileOpenDialogWithData");
    const std::wstring folder = pickFolder();
    XMLParser payload(command.xmlData);
    if (!payload)
        return answerFolderRequest(command, folder);
    payload.addFields(payload.root(), {{L"path", folder}});
    return answerFolderRequest(command, payload.xml());
}

constexpr HandlerEntry kHandlers[] = {
    {L"GetMainWindowPtr", getMainWindowPtr},
    {L"GetMainWindowClientViewPtr", getMainWindowClientViewPtr},
    {L"ShowContainerWindow", showContainerWindow},
    {L"HideWindow", hideWindow},
    {L"IsWindowVisible", isWindowVisible},
    {L"EnableMainWindowToHide", enableMainWindowToHide},
    {L"DisableMainWindowToHide", disableMainWindowToHide},
    {L"OpenAsWindow", openAsWindow},
    {L"GetWindowState", getWindowState},
    {L"GetWindowSizeMode", getWindowSizeMode},
    {L"HandleTopNavDrag", handleTopNavDrag},
    {L"ShowFileOpenDialog", showFileOpenDialog},
    {L"ShowFileOpenDialogWithData", showFileOpenDialogWithData},
};

}  // namespace

HandlerTable windowHandlers() {
    return kHandlers;
}

std::wstring showContainerWindow(const Command&) {
    handlerLog.trace(L"ShowContainerWindow");
    if (ui().domReady)
        mainWindow().showMainWindow();
    else
        handlerLog.warning(L"ShowContainerWindow - DOM is not Ready, so ignoring the message");
    return kTrue;
}

}  // namespace vantix
