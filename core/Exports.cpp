#include <cstdlib>
#include <cstring>

#include "core/AppletLog.h"
#include "core/ApplicationContext.h"
#include "core/MessageHandler.h"
#include "framework/Guard.h"
#include "native/text/EmbeddedFonts.h"
#include "vantix/Applet.h"

using namespace vantix;

namespace {

constexpr Logger logger = appletLogger(L"q7vantixexternal");

Guarded<FontHandles> processFontHandles;

bool freeReplyBuffer(const wchar_t* reply) {
    if (!reply)
        return false;
    std::free(const_cast<wchar_t*>(reply));
    return true;
}

const wchar_t* copyReply(std::wstring_view reply) {
    auto* const copy = static_cast<wchar_t*>(std::malloc((reply.size() + 1) * sizeof(wchar_t)));
    if (copy)
        copy[reply.copy(copy, reply.size())] = L'\0';
    return copy;
}

bool isComplete(const HostCommand* command) {
    return command && command->targetType && command->targetID && command->targetVersion &&
           command->targetInstanceID && command->sourceID && command->sourceVersion &&
           command->sourceInstanceID && command->message && command->xmlData;
}

}  // namespace

int initialize(const wchar_t* arguments, const HostInterface* host) {
    if (!arguments || !host)
        return 0;
    return noThrow(0, [&] {
        appletLogFunction = host->log;
        utilsLogFunction = host->log;

        const ApplicationContext::Lease context(ApplicationContext::instanceForStart());
        context->gateway->readCommandLineArguments(arguments);
        // The gateway has read the arguments: a second parse would only log their fault again.
        context->appletDir.set(context->gateway->appletDIR());
        context->gateway->connect(*host);
        logger.trace(L"intialization complete");
        return 0;
    });
}

const wchar_t* processMessage(const HostCommand* command, FreeReplyFunc* freeReply) {
    if (freeReply)
        *freeReply = nullptr;  // for the static replies
    return noThrow<const wchar_t*>(kErrorReply, [&] {
        logger.trace(L"begin processMessage");
        const ApplicationContext::Lease context(ApplicationContext::instanceForMessage());
        if (!isComplete(command))
            return L"InvalidArguments";

        // Finalised: until the next initialize there is no applet to run it.
        const std::wstring reply =
            context ? context->messageHandler->handle(Command::fromHostCommand(*command)) : L"";
        if (freeReply)
            *freeReply = freeReplyBuffer;
        return copyReply(reply.empty() ? std::wstring_view(kUndefinedReply) : reply);
    });
}

int finalize() {
    return noThrow(0, [] {
        logger.trace(L"finalize...");
        ApplicationContext::finalizeInstance();
        return 0;
    });
}

int applyResourcesToProcess() {
    return noThrow(0, [] {
        logger.trace(L"applyResourcesToProcess...");
        FontHandles fonts;
        loadEmbeddedFonts(fonts);
        processFontHandles.set(std::move(fonts));
        return 0;
    });
}

int removeResourcesFromProcess() {
    return noThrow(0, [] {
        processFontHandles.set({});
        return 0;
    });
}
