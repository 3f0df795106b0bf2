#include "uimanager/ZIVController.h"

#include "core/AppletLog.h"
#include "core/ApplicationContext.h"

namespace vantix {

int ZIVController::onBrowserMessage(const wchar_t* message, const wchar_t* data) {
    return noThrow(0, [&] {
        const std::wstring name = message ? message : L"";
        appletLogger(L"ZIVController").trace(L"Message received from browser: %s", name);
        const ApplicationContext::Lease context(ApplicationContext::existingInstance());
        if (!context)
            return 0;

        // As if the container's HTML applet had sent it.
        Command command = Command::toApplet(
            knownApplet(applet::kBusinessLogic, context->businessLogic.identity().instanceId), name,
            buildXml(L"<msgData></msgData>", {{L"data", data ? data : L""}}),
            knownApplet(applet::kContainerUI, context->gateway->appletInstanceID()));
        command.isAsync = true;
        context->gateway->sendViaHost(command);
        return 0;
    });
}

}  // namespace vantix
