/*
 * Carries messages between the DLL and the attached siblings. What the applet sends enters at
 * onSend, is journaled, and passes through route, which picks the thread, to deliver, which tries
 * a hook, then the applet or a sibling. A reply stays on loan until onFreeReply takes it back.
 * What the host's user sends enters at call and goes straight to process. The callbacks get no
 * context argument, so they find the host through instance_.
 */
#include "devhost/Host.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <stdexcept>

#include "support/FileUtils.h"
#include "support/XMLParser.h"

namespace vantix::devhost {
namespace {

// Gives null and false for a missing export, so load can chain the lookups and stop at the first
// that fails.
template <class Function>
bool findExport(HMODULE module, const char* name, Function& function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return function != nullptr;
}

// Must pass before Message::from runs, which builds strings from these pointers and cannot take a
// null. Empty texts are fine.
bool isWellFormed(const HostCommand& command) {
    const wchar_t* const texts[] = {command.targetType,       command.targetID,
                                    command.targetVersion,    command.targetInstanceID,
                                    command.sourceID,         command.sourceVersion,
                                    command.sourceInstanceID, command.message,
                                    command.xmlData,          command.requestID};
    return command.version == 2 && std::ranges::count(texts, nullptr) == 0;
}

}  // namespace

Host::Host() {
    // The thread that loads the DLL is the one to which it posts the quit.
    uiThread_.run([this] { load(); });
    // load reports failure by leaving module_ empty, because an exception on the UI thread would
    // not reach this one.
    if (!module_)
        throw std::runtime_error("Cannot load the five exports of " + toUtf8(appletPath()));
    // Has to be set before initialize hands out the callbacks: onSend uses it without a null
    // check.
    instance_ = this;
}

Host::~Host() {
    // Comes before instance_ is cleared, as the applet can still send, log and free replies while
    // it is finalised.
    stop();
    instance_ = nullptr;
}

std::wstring Host::appletFolder() {
    return FileUtils::GetInstallDirectory() + L"\\QLN";
}

std::wstring Host::appletPath() {
    return appletFolder() + L"\\Vantix.dll";
}

void Host::load() {
    // Owns the DLL until all five exports are found; on a miss it lets go of it on return.
    UniqueModule module(LoadLibraryW(appletPath().c_str()));
    const HMODULE dll = module.get();
    if (dll && findExport(dll, "initialize", exports_.initialize) &&
        findExport(dll, "processMessage", exports_.processMessage) &&
        findExport(dll, "finalize", exports_.finalize) &&
        findExport(dll, "applyResourcesToProcess", exports_.applyResourcesToProcess) &&
        findExport(dll, "removeResourcesFromProcess", exports_.removeResourcesFromProcess))
        module_ = std::move(module);
}

void Host::initialize() {
    uiThread_.run([this] {
        const std::wstring arguments =
            buildXml(L"<CommandLineArguments/>", {{L"appletID", kAppletId},
                                                  {L"appletVersion", L"1.0"},
                                                  {L"appletInstanceID", kAppletInstance},
                                                  {L"appletDIR", appletFolder()}});
        const HostInterface callbacks{nullptr, onSend, onLog, nullptr, nullptr};
        // Set ahead of the calls, so that a message to the applet during its own start is
        // processed and not answered with an empty text.
        stage_ = Stage::kRunning;
        if (exports_.applyResourcesToProcess() != 0 ||
            exports_.initialize(arguments.c_str(), &callbacks) != 0)
            journal_.addFault(L"The start did not return 0");
    });
}

void Host::finalize() {
    uiThread_.run([this] {
        if (exports_.finalize() != 0 || exports_.removeResourcesFromProcess() != 0)
            journal_.addFault(L"The end did not return 0");
        // Set last: what the applet sends while it finalises is still legitimate, and only later
        // messages count as faults.
        stage_ = Stage::kFinalized;
    });
}

void Host::unload() {
    module_.reset();
    // stop makes no call through these null pointers, since after finalize the stage keeps it from
    // finalising again.
    exports_ = {};
}

void Host::stop() {
    if (std::exchange(stopped_, true))
        return;
    if (stage_ != Stage::kFinalized)
        finalize();
    // The worker ends first, because its current task may be waiting for the UI thread to run
    // something. Replies are counted after both, as running tasks may still free some.
    worker_.stop();
    uiThread_.stop();
    if (const std::size_t count = replies_.onLoan())
        journal_.addFault(L"Replies never freed: " + std::to_wstring(count));
}

// A message named Quit to the applet goes to the UI thread even with mainThread false; the same
// name to a sibling does so only if mainThread is set. Other synchronous messages are delivered on
// the sender's thread.
std::wstring Host::route(Message message) {
    const bool onUiThread =
        message.mainThread || (message.receiver() == kAppletId && needsUiThread(message.name));
    if (message.isAsync) {
        MessageThread& thread = onUiThread ? uiThread_ : worker_;
        thread.post([this, message = std::move(message)] { deliver(message); });
        return {};
    }
    if (!onUiThread)
        return deliver(message);
    std::wstring reply;
    uiThread_.run([&] { reply = deliver(message); });
    return reply;
}

std::wstring Host::deliver(const Message& message) {
    // Takes a copy, so a hook can replace or remove its own entry while it runs.
    const Hook hook = hooks_.with([&](const auto& hooks) {
        const auto found = hooks.find(message.name);
        return found == hooks.end() ? Hook() : found->second;
    });
    // An empty optional lets the message go on; an optional that holds an empty text ends it here.
    if (std::optional<std::wstring> reply = hook ? hook(message) : std::nullopt)
        return *reply;

    if (message.receiver() == kAppletId)
        return stage_ == Stage::kRunning ? process(message) : L"";
    const auto sibling = siblings_.find(message.receiver());
    // An unknown receiver yields an empty reply, which still passes through the filter. Replies
    // from hooks and from the applet do not.
    std::wstring reply = sibling == siblings_.end() ? L"" : sibling->second->handle(message);
    const ReplyFilter filter = replyFilter_.get();
    return filter ? filter(message, std::move(reply)) : reply;
}

// Only the name decides the thread here; isAsync and mainThread are passed on to the applet but
// have no effect on the delivery.
std::wstring Host::call(const Message& message) {
    if (!needsUiThread(message.name))
        return process(message);
    std::wstring reply;
    uiThread_.run([&] { reply = process(message); });
    return reply;
}

std::wstring Host::call(std::wstring name, std::wstring xml) {
    return call({.name = std::move(name), .xml = std::move(xml)});
}

std::wstring Host::process(const Message& message) {
    const HostCommand command = message.toCommand();
    FreeReplyFunc freeReply = nullptr;
    const wchar_t* const text = exports_.processMessage(&command, &freeReply);
    // Copied before freeReply makes the text invalid. The empty test below comes first, so a null
    // text never reaches freeReply.
    std::wstring reply = text ? text : L"";
    if (reply.empty() || !freeReply || !freeReply(text))
        journal_.addFault(L"No reply, or none that can be freed, to " + message.name);
    return reply;
}

void Host::intercept(const std::wstring& name, Hook hook) {
    hooks_.with([&](auto& hooks) { hooks[name] = std::move(hook); });
}

void Host::answer(const std::wstring& name, std::wstring reply) {
    intercept(name, [reply = std::move(reply)](const Message&) { return reply; });
}

// Being noexcept, it ends the process when a hook or sibling throws, rather than unwind into the
// DLL.
const wchar_t* Host::onSend(const HostCommand* command, FreeReplyFunc* freeReply) noexcept {
    Host& host = *instance_;
    if (!command || !freeReply || !isWellFormed(*command)) {
        host.journal_.addFault(L"A message with a null text or a wrong version");
        return nullptr;
    }
    const Message message = Message::from(*command);
    // Only noted: the message is still journaled and routed.
    if (host.stage_ == Stage::kFinalized)
        host.journal_.addFault(L"Sent after finalize: " + message.name);
    host.journal_.add(message);

    std::wstring reply = host.route(message);
    if (reply.empty())
        return nullptr;
    *freeReply = onFreeReply;
    return host.replies_.lend(std::move(reply));
}

bool Host::onFreeReply(const wchar_t* reply) {
    Host& host = *instance_;
    const bool wasOnLoan = host.replies_.takeBack(reply);
    if (!wasOnLoan)
        host.journal_.addFault(L"A reply was freed twice, or was not the host's");
    return wasOnLoan;
}

void Host::onLog(int level, const wchar_t* component, const wchar_t* classTag, const wchar_t*,
                 const wchar_t*, const wchar_t* format, ...) {
    // Null once the host is gone, when a late log line is dropped. The level is checked before the
    // cost of formatting.
    Host* const host = instance_;
    if (!host || !host->journal_.wantsLog(level))
        return;
    va_list values;
    va_start(values, format);
    // The first pass only measures: "%d items" with 12 gives 8, without the terminator, which the
    // string has room for by itself. A failure gives -1, hence the max. The pass uses up the
    // values, so they are started anew for the second.
    std::wstring text(std::max(_vscwprintf(format, values), 0), L'\0');
    va_end(values);
    va_start(values, format);
    _vsnwprintf(text.data(), text.size(), format, values);
    va_end(values);
    host->journal_.add(LogLine{level, component, classTag, std::move(text), format});
}

}  // namespace vantix::devhost
