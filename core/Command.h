#pragma once

#include <string>

#include "core/Applets.h"
#include "vantix/Applet.h"

namespace vantix {

// The reply that stands for no answer.
inline constexpr wchar_t kUndefinedReply[] = L"<undefined/>";
inline constexpr wchar_t kErrorReply[] = L"<error/>";

// Most handlers give one of these whatever happened, and their senders rely on that.
inline constexpr wchar_t kTrue[] = L"true";
inline constexpr wchar_t kFalse[] = L"false";
inline constexpr wchar_t kSuccess[] = L"Success";
inline constexpr wchar_t kFailure[] = L"Failure";

// A message, incoming or outgoing.
struct Command {
    std::wstring targetType = L"Invalid";
    std::wstring targetID{};
    std::wstring targetVersion{};
    std::wstring targetInstanceID{};
    std::wstring sourceID{};
    std::wstring sourceVersion{};
    std::wstring sourceInstanceID{};
    std::wstring requestID{};
    std::wstring message{};
    std::wstring xmlData{};
    bool isAsync = false;
    bool enableLog = true;
    bool mainThread = false;
    bool isMsgExternal = false;

    // A synchronous message to an applet.
    static Command toApplet(const AppletIdentity& target, std::wstring message,
                            std::wstring xmlData = {}, const AppletIdentity& source = {});

    // No text but `requestID` may be null.
    static Command fromHostCommand(const HostCommand& command);

    // Points into this command's texts.
    HostCommand toHostCommand() const;

    // For the log.
    std::wstring toXml() const;

    AppletIdentity source() const { return {sourceID, sourceVersion, sourceInstanceID}; }
    void setSource(const AppletIdentity& source);
    void setTarget(const AppletIdentity& target);
};

}  // namespace vantix
