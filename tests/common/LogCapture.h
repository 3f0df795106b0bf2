#pragma once

#include <atomic>
#include <cstdarg>
#include <cwchar>
#include <string>
#include <vector>

#include "framework/Guarded.h"
#include "vantix/Applet.h"

namespace vantix::test {

// Collects the lines written through one of the log callbacks, as "level text", and their formats
// as "level format".
class LogCapture {
public:
    explicit LogCapture(std::atomic<LogFunc>& callback) : callback_(callback) {
        lines_.set({});
        formats_.set({});
        callback_ = write;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { callback_ = nullptr; }

    std::vector<std::wstring> lines() const { return lines_.get(); }
    std::vector<std::wstring> formats() const { return formats_.get(); }

private:
    static void write(int level, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                      const wchar_t* format, ...) {
        wchar_t text[2048] = {};
        va_list values;
        va_start(values, format);
        _vsnwprintf(text, std::size(text) - 1, format, values);
        va_end(values);
        lines_.with([&](auto& lines) { lines.push_back(std::to_wstring(level) + L' ' + text); });
        formats_.with(
            [&](auto& formats) { formats.push_back(std::to_wstring(level) + L' ' + format); });
    }

    static inline Guarded<std::vector<std::wstring>> lines_;
    static inline Guarded<std::vector<std::wstring>> formats_;
    std::atomic<LogFunc>& callback_;
};

}  // namespace vantix::test
