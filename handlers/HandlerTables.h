// The names that the applet answers to: one table for each file of handlers.
#pragma once

#include "core/MessageHandler.h"

namespace vantix {

HandlerTable launchHandlers();
HandlerTable quitHandlers();
HandlerTable recoveryHandlers();
HandlerTable signInHandlers();
HandlerTable signInViewHandlers();
HandlerTable preferenceHandlers();
HandlerTable preferencePageHandlers();
HandlerTable windowHandlers();
HandlerTable viewHandlers();
HandlerTable trayHandlers();
HandlerTable alertHandlers();
HandlerTable selfUpdateHandlers();
HandlerTable assetDriveHandlers();

std::span<const HandlerTable> allHandlerTables();

}  // namespace vantix
