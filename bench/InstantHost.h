#pragma once

#include <string>

#include "vantix/Applet.h"

// A host that costs next to nothing: it answers at once, from texts made beforehand, and drops the
// log.
namespace vantix::bench::host {

// Throws when the DLL cannot be loaded.
void initialize();
void finalize();

// Points into the texts.
HostCommand commandFor(const wchar_t* message, const wchar_t* xmlData);
void send(const HostCommand& command);
void send(const wchar_t* message, const wchar_t* xmlData = L"");

// While no thread of the applet is asking. Panels under the container, in a row:
void setPanelCount(int count);
// or two panels on each level, each a panel of both above it: 4 * levels - 1 rows.
void setSharedTree(int levels);

// Of the last "CreateView", in characters.
std::size_t viewPayloadSize();

// A log line is known by a part of its format. The wait throws when none comes.
void watchLogFor(const wchar_t* text);
void awaitWatchedLine();

}  // namespace vantix::bench::host
