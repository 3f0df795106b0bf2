#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "devhost/Message.h"
#include "framework/Guarded.h"

namespace vantix::devhost {

struct LogLine {
    int level = 0;
    std::wstring component;
    std::wstring classTag;
    std::wstring text;
    std::wstring format;  // as handed over, for a host that keeps formats apart from their values
};

// What the applet has sent and logged, and the rules of the boundary that it has broken. Any
// thread.
class Journal {
public:
    // While off, only faults are kept.
    void setRecording(bool on) { recording_ = on; }

    // Prints the log lines of this level and above as they come.
    void echoFrom(int level) { echoLevel_ = level; }

    bool wantsLog(int level) const { return recording_ || level >= echoLevel_; }

    void add(const Message& message);
    void add(LogLine line);
    void addFault(std::wstring fault);

    std::vector<Message> messages() const { return messages_.get(); }
    std::vector<Message> messages(std::wstring_view name) const;
    std::vector<LogLine> log() const { return log_.get(); }
    std::vector<std::wstring> faults() const { return faults_.get(); }

    // The log is kept.
    void forgetMessages() { messages_.set({}); }

    // Messages and log, down to the memory that they held.
    void forget() {
        messages_.set({});
        log_.set({});
    }

private:
    std::atomic<bool> recording_ = true;
    std::atomic<int> echoLevel_ = INT_MAX;
    Guarded<std::vector<Message>> messages_;
    Guarded<std::vector<LogLine>> log_;
    Guarded<std::vector<std::wstring>> faults_;
};

std::string toUtf8(std::wstring_view text);

// A line on the standard output, in UTF-8.
void printLine(std::wstring_view line);

}  // namespace vantix::devhost
