// What the files of handlers share.
#pragma once

#include <atomic>

#include "core/AppletLog.h"
#include "core/ApplicationContext.h"
#include "core/DialogRoom.h"
#include "handlers/HandlerTables.h"
#include "native/UIContainerMainWindow.h"
#include "support/StringUtils.h"
#include "support/XMLParser.h"
#include "uimanager/UIManager.h"

namespace vantix {

inline constexpr Logger handlerLog = appletLogger(L"MessageHandler");

inline UIManager& ui() {
    return UIManager::getInstance();
}

inline UIContainerMainWindow& mainWindow() {
    return *appContext().mainWindow;
}

// One of the common texts.
inline std::wstring localized(LocalizedKey key) {
    return appContext().localizedStrings->text(key);
}

// Empty when the payload is not XML or lacks the element.
inline std::wstring payloadText(const Command& command, XmlPath path) {
    return XMLParser(command.xmlData).textAt(path);
}

// These last as long as the process, through finalize and a new initialize.

// Cleared for good by a launch that keeps its window back, and by the sign-in.
inline std::atomic<bool> showWindowOnDomReady = true;

// The service announced itself while the document was lost; "onDOCReady" makes up for it.
inline std::atomic<bool> startedUpDeferred = false;

// Spent by "UICreationFailed", and taken away by a sign-out.
inline std::atomic<int> uiCreationRetriesLeft = 3;

// Written once by the launch, the service's announcement, the start-up thread or the sign-in when
// the quit has ended it, as it ends. Its steps look with quitHasBegun() and end quietly.
inline void endedAtQuit(const wchar_t* flow) {
    handlerLog.warning(L"LoadTimeLogs : Inside %s, the quit has begun, so returning...", flow);
}

// Written once by a flow that a sign-out delivered after its start has ended, as it ends.
inline void endedAtSignOut(const wchar_t* flow) {
    handlerLog.warning(L"LoadTimeLogs : Inside %s, SignOutComplete came meanwhile, so returning...",
                       flow);
}

// Handlers that others run directly, and their steps.

// LaunchHandlers.cpp
std::wstring onServiceLaunched(const Command& command);
std::wstring enableQuit(const Command& command);
void unregisterApplets();

// StartupThread.cpp
void startupThreadProc(ApplicationContext& context);

// SignInHandlers.cpp
std::wstring fetchUserProfileXml();
bool namesAUser(const std::wstring& profileXml);

// QuitHandlers.cpp
void quitWithoutDialog();

// WindowHandlers.cpp
std::wstring showContainerWindow(const Command& command);

// ViewHandlers.cpp
std::wstring showWaitingSpinner(const Command& command);
std::wstring hideWaitingSpinner(const Command& command);

// AssetDriveHandlers.cpp
void tryAutomount(const FlowEnd& ends);

}  // namespace vantix
