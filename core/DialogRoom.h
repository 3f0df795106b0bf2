#pragma once

#include "framework/ModalScope.h"
#include "support/Log.h"

namespace vantix {

// Whether a dialog may open inside those already open on this thread. When it may not, the line
// says so, and the caller answers as though the dialog had been cancelled.
inline bool hasRoomForDialog(const Logger& logger, LogFormat dialog) {
    if (ModalScope::hasRoom())
        return true;
    logger.warning(JoinedLogFormat{L"Too many dialogs inside one another: the ", dialog,
                                   L" is answered as cancelled"});
    return false;
}

}  // namespace vantix
