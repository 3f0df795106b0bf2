#pragma once

#include "core/MessageData.h"
#include "framework/Guarded.h"

namespace vantix {

// Relays the bar at the bottom of the main view, and sends its action when it is clicked. Any
// thread.
class StatusBarManager {
public:
    // The view gets an update first, then the order to show the bar.
    void showStatusBar(const StatusBarData& bar);
    void updateStatusBar(const StatusBarData& bar);

    // The action stays remembered.
    static void hideStatusBar();
    void onStatusBarActionClicked() const;

private:
    Guarded<StatusBarData> lastShown_;
};

}  // namespace vantix
