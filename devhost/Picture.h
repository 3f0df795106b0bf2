#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vantix::devhost {

// The pixels of a part of the screen.
class Picture {
public:
    static Picture capture(const RECT& area);

    // Waits until that part has stopped changing.
    static Picture captureSettled(const RECT& area);

    bool isBlank() const;

    // Throws when the file cannot be written.
    void savePng(const std::wstring& path) const;

    bool operator==(const Picture&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace vantix::devhost
