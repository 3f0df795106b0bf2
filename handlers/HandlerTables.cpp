#include "handlers/HandlerTables.h"

namespace vantix {

std::span<const HandlerTable> allHandlerTables() {
    static const HandlerTable tables[] = {
        launchHandlers(),     quitHandlers(),       recoveryHandlers(),       signInHandlers(),
        signInViewHandlers(), preferenceHandlers(), preferencePageHandlers(), windowHandlers(),
        viewHandlers(),       trayHandlers(),       alertHandlers(),          selfUpdateHandlers(),
        assetDriveHandlers(),
    };
    return tables;
}

}  // namespace vantix
