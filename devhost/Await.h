#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

#include "devhost/Journal.h"

namespace vantix::devhost {

// Polls until `probe` gives something true, and returns that. Throws when it takes too long. For
// threads that own no window.
template <class Probe>
auto await(const std::wstring& what, Probe probe, DWORD milliseconds = 40000) {
    for (const DWORD start = GetTickCount();; Sleep(15)) {
        if (auto found = probe())
            return found;
        if (GetTickCount() - start > milliseconds)
            throw std::runtime_error("Waited in vain for " + toUtf8(what));
    }
}

}  // namespace vantix::devhost
