// The asset server's settings, and the requests to the business-logic applet, which signs in to
// that server and mounts its content. The outcomes arrive later, as messages.
#pragma once

#include <set>
#include <string>

#include "core/OxaSettings.h"

namespace vantix {

// The first of the user's, the administrator's and the feature service's settings that has a host;
// else the defaults.
OxaSettings getEffectiveOxaSettings();

// The user cannot choose the content's root: it is always the default.
void setUserOxaSettings(OxaSettings settings);

// One field of the user's own settings, as the preferences page saves them.
void setOxaHost(const std::wstring& host);
void setOxaPort(const std::wstring& port);
void setOxaDrive(const std::wstring& drive);
void setOxaUseSsl(const std::wstring& usessl);

// The five fields of the settings in force, under a root such as "<MountArgs/>".
std::wstring effectiveOxaSettingsXml(const wchar_t* emptyDocument);

void requestOxaSignIn();
void requestOxaSignOut();
void requestOxaMount();
void requestOxaAutoMount();
void requestOxaUnmount();
void sendOxaPreferenceToBL();
void fetchOxaCredentials();

// The mounted drive's letter; empty when none is mounted.
std::wstring queryOxaDriveMounted();

struct DriveChoice {
    std::set<std::wstring> letters;  // such as "E:"
    std::wstring driveToMount;
};

// What the settings dialog offers, given the mask of the drives in use. The mounted drive wins;
// else the wanted one when it is free, the next free one after it, or the first.
DriveChoice chooseDrive(unsigned drivesInUse, const std::wstring& wanted,
                        const std::wstring& mounted);

}  // namespace vantix
