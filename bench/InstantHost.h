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

// While no thread of the applet is asking.
void setPanelCount(int count);

// A log line is known by a part of its format. The wait throws when none comes.
void watchLogFor(const wchar_t* text);
void awaitWatchedLine();

}  // namespace vantix::bench::host
