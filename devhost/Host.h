#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devhost/Journal.h"
#include "devhost/Message.h"
#include "devhost/MessageThread.h"
#include "devhost/ReplyLedger.h"
#include "devhost/Sibling.h"
#include "framework/Handles.h"

namespace vantix::devhost {

// Loads the applet and routes messages between it and its siblings. It holds the applet to the
// rules of the public header, and notes each breach as a fault.
//
// The host has a UI thread of its own, so its user is free to act as a person at the screen would.
// A process has one host. Every operation may be called on any thread.
class Host {
public:
    struct Exports {
        decltype(&::initialize) initialize;
        decltype(&::processMessage) processMessage;
        decltype(&::finalize) finalize;
        decltype(&::applyResourcesToProcess) applyResourcesToProcess;
        decltype(&::removeResourcesFromProcess) removeResourcesFromProcess;
    };

    // Sees a routed message on the thread that is about to deliver it. When it returns a reply,
    // the message goes no further.
    using Hook = std::function<std::optional<std::wstring>(const Message&)>;

    // Sees what a sibling answered, and gives what the applet gets instead.
    using ReplyFilter = std::function<std::wstring(const Message&, std::wstring reply)>;

    // Throws when the DLL cannot be loaded.
    Host();
    ~Host();

    static std::wstring appletFolder();
    static std::wstring appletPath();

    // Before initialize. The sibling must live until the host has stopped.
    void attach(const std::wstring& address, Sibling& sibling) { siblings_[address] = &sibling; }

    void initialize();
    void finalize();

    // Gives back the host's own reference on the DLL, as a host does that unloads it. Only after
    // finalize, and the exports are not to be called again.
    void unload();

    // Finalises the applet if need be and ends the host's threads. Not on one of them.
    void stop();

    // Delivers a message as its flags ask. The reply to an asynchronous one is empty.
    std::wstring route(Message message);

    // Hands a message to the applet at once and past the hooks: on this thread, unless it needs the
    // UI thread.
    std::wstring call(const Message& message);
    std::wstring call(std::wstring name, std::wstring xml = {});

    // Hooks go by the name of the message; an empty hook removes one.
    void intercept(const std::wstring& name, Hook hook);
    void answer(const std::wstring& name, std::wstring reply);
    void filterReplies(ReplyFilter filter) { replyFilter_.set(std::move(filter)); }

    const Exports& exports() const { return exports_; }
    Journal& journal() { return journal_; }
    MessageThread& uiThread() { return uiThread_; }

    // Delivers the asynchronous messages that are not for the UI thread, one after another.
    MessageThread& worker() { return worker_; }

    // Complete once the host has stopped.
    std::vector<std::wstring> faults() const { return journal_.faults(); }

private:
    enum class Stage { kLoaded, kRunning, kFinalized };

    void load();
    std::wstring deliver(const Message& message);
    std::wstring process(const Message& message);

    static const wchar_t* onSend(const HostCommand* command, FreeReplyFunc* freeReply) noexcept;
    static bool onFreeReply(const wchar_t* reply);
    static void onLog(int level, const wchar_t* component, const wchar_t* classTag, const wchar_t*,
                      const wchar_t*, const wchar_t* format, ...);

    static inline std::atomic<Host*> instance_ = nullptr;

    UniqueModule module_;
    Exports exports_{};
    std::atomic<Stage> stage_ = Stage::kLoaded;
    bool stopped_ = false;
    Journal journal_;
    ReplyLedger replies_;
    std::map<std::wstring, Sibling*> siblings_;
    Guarded<std::map<std::wstring, Hook>> hooks_;
    Guarded<ReplyFilter> replyFilter_;
    MessageThread uiThread_;
    MessageThread worker_;
};

}  // namespace vantix::devhost
