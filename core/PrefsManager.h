#pragma once

#include <atomic>

#include "core/FlowEnd.h"
#include "core/PrefsClient.h"

namespace vantix {

class ApplicationContext;

// The clients of the preferences store, a cache of what was last read or set, and the account and
// help actions of the preferences page. Any thread, but confirmSignOut opens a dialog.
class PrefsManager {
public:
    explicit PrefsManager(ApplicationContext& context);

    // Reads every known preference into the cache; for a flow, until it ends.
    void loadDefaults(const FlowEnd* ends = nullptr);

    // Reads one into the cache.
    void getPref(const PrefRequest& pref);

    // Puts a value into the cache and passes it on to whoever stores it.
    void setPref(const PrefRequest& pref, const std::wstring& value);

    // Empty for a preference that was never read or set.
    std::wstring cached(const PrefRequest& pref) const;
    void setCached(const PrefRequest& pref, const std::wstring& value);

    // Between the store and the context's `userOxaSettings`.
    void loadOxaPreferences();
    void saveOxaPreferences() const;

    // Asks for the mount when the user wants it at log-in, unless the flow has ended meanwhile.
    // The outcome arrives later as a message, so this is always false.
    bool autoMountOxaDrive(const FlowEnd& ends) const;

    std::wstring getNetworkPreferencesXml() const;

    void manageAccount() const;
    void openSelfUpdateLearnMore() const;
    void openHelp() const;
    void openReleaseNotes() const;
    void confirmSignOut();

    const PrefsClient plainClient;
    const PrefsClient oxaClient;
    const PrefsClient containerClient;

private:
    ApplicationContext& context_;
    Guarded<TextMap> cache_;
    std::atomic<bool> signOutAlertShowing_ = false;
};

}  // namespace vantix
