// This module as a whole: its handle, its resources, its thread and its manifest.
#pragma once

#include <windows.h>

#include <cstddef>
#include <span>

#include "framework/Handles.h"

namespace vantix {

// The module that holds this code. The first call takes a reference that is never given back, so
// that no window procedure or callback can outlive its code.
HMODULE getCurrentModule();

// One more reference on that module, given back when its owner goes; empty on failure.
UniqueModule referenceCurrentModule();

// Keeps the module loaded until the process ends, whatever references are given back: for a window
// left to a thread that may dispatch its messages at any time later.
void pinCurrentModule();

// The bytes of a resource, valid while the module is loaded; empty when there is none.
std::span<const std::byte> resourceBytes(HMODULE module, const wchar_t* name, const wchar_t* type);

// The application object, made when the module is loaded.
class Cq7vantixApp {
public:
    // Ends the message loop of the thread that loaded the module.
    void postQuit() const;

private:
    DWORD threadId_ = GetCurrentThreadId();
};

extern const HMODULE moduleHandle;
extern const Cq7vantixApp theApp;

// While one lives, new windows get version 6 of the common controls from the module's own
// manifest. The host may have none.
class ActivationScope {
public:
    ActivationScope();
    ActivationScope(const ActivationScope&) = delete;
    ActivationScope& operator=(const ActivationScope&) = delete;
    ~ActivationScope();

private:
    ULONG_PTR cookie_ = 0;
    bool active_ = false;
};

}  // namespace vantix
