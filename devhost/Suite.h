#pragma once

#include "devhost/Host.h"
#include "devhost/siblings/BrowserApplet.h"
#include "devhost/siblings/BusinessLogic.h"
#include "devhost/siblings/CommandCenter.h"
#include "devhost/siblings/Core.h"
#include "devhost/siblings/Localization.h"
#include "devhost/siblings/PreferenceStore.h"
#include "devhost/siblings/ServiceLink.h"
#include "devhost/siblings/Sink.h"
#include "devhost/siblings/UiCore.h"

namespace vantix::devhost {

// The host with a stand-in for everything else in the suite.
struct Suite {
    Suite();
    ~Suite();

    // Sends the launch message, and returns the main window; null when the launch made none.
    HWND launch(const std::wstring& arguments = L"<CommandLineArguments/>");

    Host host;
    Core core;
    CommandCenter commandCenter{host};
    PreferenceStore preferences;
    Localization localization;
    Sink analytics;
    Sink trayNotifications;
    BusinessLogic businessLogic{host};
    BrowserApplet browser{host};
    UiCore uiCore{host, browser};
};

}  // namespace vantix::devhost
