/*
 * Collects messages, log lines and faults in separate guarded lists, and turns text into UTF-8 for
 * output. Faults go in whether or not recording is on.
 */
#include "devhost/Journal.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace vantix::devhost {

void Journal::add(const Message& message) {
    if (recording_)
        messages_.with([&](auto& messages) { messages.push_back(message); });
}

void Journal::add(LogLine line) {
    // Echoing does not depend on recording, and must come before the line is moved into the log.
    if (line.level >= echoLevel_)
        printLine(std::to_wstring(line.level) + L' ' + line.classTag + L": " + line.text);
    if (recording_)
        log_.with([&](auto& log) { log.push_back(std::move(line)); });
}

void Journal::addFault(std::wstring fault) {
    faults_.with([&](auto& faults) { faults.push_back(std::move(fault)); });
}

std::vector<Message> Journal::messages(std::wstring_view name) const {
    std::vector<Message> named;
    messages_.with([&](const auto& messages) {
        std::ranges::copy_if(messages, std::back_inserter(named),
                             [&](const Message& message) { return message.name == name; });
    });
    return named;
}

// Three bytes for each UTF-16 unit always suffice, since a surrogate pair takes four for its two
// units. "é€" gets 6 bytes, fills 2 + 3 and is cut to 5. For an empty text the call returns 0,
// which leaves an empty string.
std::string toUtf8(std::wstring_view text) {
    std::string utf8(text.size() * 3, '\0');
    utf8.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                    utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr));
    return utf8;
}

void printLine(std::wstring_view line) {
    std::fputs((toUtf8(line) + '\n').c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace vantix::devhost
