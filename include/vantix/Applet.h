// The host's side of Vantix.dll. This header stands alone.
//
// Texts are null-terminated UTF-16 and every function is cdecl. No exception leaves the DLL, and
// none may leave a callback.
//
// Threads
//   - The thread that loads the DLL is the UI thread: it runs the message loop, and it is where the
//     applet posts WM_QUIT.
//   - Only a few steps are handed to the main window's thread: a switch between window and panel
//     ("OpenAsWindow", which may come on any thread) and showing the window under a modal alert,
//     which are sent and done when the call returns; other showings of the window, which are
//     posted; and the list alert, which the UI thread shows once the main window exists, and before
//     that the thread that made its window, for as long as that thread lives. Deliver
//     "PreQLNCStartedUp", and every other message that opens a window or a menu (docs/messages.md
//     marks them), on the UI thread. All others may come on any thread, several at a time.
//   - A dialog or a menu runs a message loop inside processMessage, which may be entered again
//     from there.
//   - The applet calls back on the host's threads and on threads of its own.
//   - While the applet waits for one of its locks or threads it answers window messages sent from
//     other threads, so SendMessage is a safe way to reach the UI thread. What is posted to that
//     thread waits for its own loop.
//   - Each thread of the applet holds a reference on the DLL until it has ended.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// A message, in either direction. The sender owns the record and its texts, which are valid only
// during the call. No text but `requestID` may be null.
struct HostCommand {
    std::int32_t version;       // 2
    const wchar_t* targetType;  // "Applet", "Core", "CmdCtr" or "ProcessExe"
    const wchar_t* targetID;
    const wchar_t* targetVersion;
    const wchar_t* targetInstanceID;
    const wchar_t* sourceID;
    const wchar_t* sourceVersion;
    const wchar_t* sourceInstanceID;
    const wchar_t* message;
    const wchar_t* xmlData;
    std::uint8_t isAsync;  // the sender does not want to wait for the reply
    std::uint8_t enableLog;
    std::uint8_t mainThread;   // to be delivered on the UI thread
    const wchar_t* requestID;  // from version 2 on
    std::uint8_t isMsgExternal;
};

// Comes with every reply and is the only way to release it: call it once. When it is null, the
// reply is not to be freed.
using FreeReplyFunc = bool (*)(const wchar_t* reply);

// Delivers a message. Returns the reply, or null for none, and stores how to free it.
using SendMessageFunc = const wchar_t* (*)(const HostCommand* command, FreeReplyFunc* freeReply);

// Writes a log line. Levels: 10 trace, 20 detail, 30 milestone, 40 warning, 50 error. In `format`,
// both "%s" and "%ls" take a wide text. It must stay callable after finalize.
using LogFunc = void (*)(int level, const wchar_t* component, const wchar_t* classTag,
                         const wchar_t* reserved1, const wchar_t* reserved2, const wchar_t* format,
                         ...);

// Copied by initialize; the table itself need not outlive that call.
struct HostInterface {
    void* hostValue0;
    SendMessageFunc sendMessage;
    LogFunc log;
    void* hostValue1;
    void* hostValue2;
};

// Starts the applet. `arguments` is a <CommandLineArguments> document with the elements appletID,
// appletVersion, appletInstanceID and appletDIR. Does nothing when either pointer is null.
// Returns 0.
int initialize(const wchar_t* arguments, const HostInterface* host);

// Handles one message and stores in `freeReply` how to release the reply. Besides the handlers'
// own replies there are "InvalidArguments" (a null text), "MethodNotFoundError", "<undefined/>"
// (nothing to say; also the reply to every message after finalize and before the next initialize)
// and "<error/>" (the handler failed). Null means out of memory.
const wchar_t* processMessage(const HostCommand* command, FreeReplyFunc* freeReply);

// Stops the applet's threads and closes its windows; call it on the UI thread. A handler that is
// still running ends normally, but sends nothing more. It waits for the applet's threads for at
// most 10 s in all; one that is still inside a call of the host ends when that call returns. An
// initialize, also one made while this runs, starts the applet anew. A list alert's window on
// another thread is left to that thread, which destroys it when its loop next runs, also after
// this has returned. The DLL stays loaded until the process ends. Returns 0.
int finalize();

// Add the embedded fonts to the process and take them away again. Both are independent of
// initialize and finalize. They return 0.
int applyResourcesToProcess();
int removeResourcesFromProcess();

}  // extern "C"

static_assert(sizeof(HostCommand) == 52);
static_assert(offsetof(HostCommand, targetType) == 4);
static_assert(offsetof(HostCommand, targetID) == 8);
static_assert(offsetof(HostCommand, targetVersion) == 12);
static_assert(offsetof(HostCommand, targetInstanceID) == 16);
static_assert(offsetof(HostCommand, sourceID) == 20);
static_assert(offsetof(HostCommand, sourceVersion) == 24);
static_assert(offsetof(HostCommand, sourceInstanceID) == 28);
static_assert(offsetof(HostCommand, message) == 32);
static_assert(offsetof(HostCommand, xmlData) == 36);
static_assert(offsetof(HostCommand, isAsync) == 40);
static_assert(offsetof(HostCommand, enableLog) == 41);
static_assert(offsetof(HostCommand, mainThread) == 42);
static_assert(offsetof(HostCommand, requestID) == 44);
static_assert(offsetof(HostCommand, isMsgExternal) == 48);

static_assert(sizeof(HostInterface) == 20);
static_assert(offsetof(HostInterface, sendMessage) == 4);
static_assert(offsetof(HostInterface, log) == 8);
static_assert(offsetof(HostInterface, hostValue1) == 12);
static_assert(offsetof(HostInterface, hostValue2) == 16);
