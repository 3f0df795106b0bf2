#pragma once

#include <string>

namespace vantix {

// The shell's modal folder dialog. Empty when it is cancelled.
std::wstring runFolderPicker();

}  // namespace vantix
