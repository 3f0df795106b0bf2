/*
 * Attaches the siblings to the host under their addresses, and starts the applet's main window.
 */
#include "devhost/Suite.h"

#include "support/StringUtils.h"
#include "support/XMLParser.h"

namespace vantix::devhost {

Suite::Suite() {
    host.attach(kCore, core);
    host.attach(kCommandCenter, commandCenter);
    host.attach(kPreferencesId, preferences);
    host.attach(kLocalizationId, localization);
    host.attach(kAnalyticsId, analytics);
    host.attach(kTrayNotificationsId, trayNotifications);
    host.attach(kBusinessLogicId, businessLogic);
    host.attach(kBrowserId, browser);
    host.attach(kUiCoreId, uiCore);
}

Suite::~Suite() {
    // Ends the host's threads while the siblings still exist, whatever the order in which the
    // members are destroyed.
    host.stop();
}

HWND Suite::launch(const std::wstring& arguments) {
    // This name needs the UI thread, so call handles it there. The reply carries the window handle
    // as a number.
    const XMLParser reply(host.call(L"PreQLNCStartedUp", arguments));
    return reinterpret_cast<HWND>(
        StringUtils::StringToInt(reply.textAt(L"/OutXMLData/MainWindowPtr")));
}

}  // namespace vantix::devhost
