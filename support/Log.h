#pragma once

#include <atomic>
#include <initializer_list>
#include <string>
#include <type_traits>

#include "vantix/Applet.h"

namespace vantix {

// A log format. Only a literal converts to one, which keeps outside text out of it.
struct LogFormat {
    consteval LogFormat(const wchar_t* literal) : text(literal) {}
    const wchar_t* text;
};

// Literals joined where the line is written: for lines that put the name of an operation into a
// fixed text. The host is handed the whole line as its format, as if it had been one literal.
// It owns its text, and becomes no LogFormat, whose pointer could outlive it: a logger takes it
// for the one call.
class JoinedLogFormat {
public:
    JoinedLogFormat(std::initializer_list<LogFormat> parts) {
        for (const LogFormat part : parts)
            text_ += part.text;
    }

private:
    friend class Logger;
    std::wstring text_;
};

// Writes one class's lines through the host's callback; nothing while that is not set.
class Logger {
public:
    constexpr Logger(const std::atomic<LogFunc>& callback, const wchar_t* component,
                     const wchar_t* classTag)
        : callback_(callback), component_(component), classTag_(classTag) {}

    bool isOn() const { return callback_ != nullptr; }

    void trace(LogFormat format, const auto&... values) const { write(10, format, values...); }
    void detail(LogFormat format, const auto&... values) const { write(20, format, values...); }
    void milestone(LogFormat format, const auto&... values) const { write(30, format, values...); }
    void warning(LogFormat format, const auto&... values) const { write(40, format, values...); }
    void error(LogFormat format, const auto&... values) const { write(50, format, values...); }

    void detail(const JoinedLogFormat& format, const auto&... values) const {
        write(20, format, values...);
    }
    void warning(const JoinedLogFormat& format, const auto&... values) const {
        write(40, format, values...);
    }

private:
    void write(int level, const auto& format, const auto&... values) const {
        if (const LogFunc callback = callback_)
            callback(level, component_, classTag_, L"", L"", textOf(format), argument(values)...);
    }

    static const wchar_t* textOf(LogFormat format) { return format.text; }
    static const wchar_t* textOf(const JoinedLogFormat& format) { return format.text_.c_str(); }
    static const wchar_t* argument(const std::wstring& text) { return text.c_str(); }
    static const wchar_t* argument(const wchar_t* text) { return text; }
    template <class Number, class = std::enable_if_t<std::is_integral_v<Number>>>
    static Number argument(Number number) {
        return number;
    }

    const std::atomic<LogFunc>& callback_;
    const wchar_t* component_;
    const wchar_t* classTag_;
};

inline std::atomic<LogFunc> utilsLogFunction = nullptr;

constexpr Logger utilsLogger(const wchar_t* classTag) {
    return {utilsLogFunction, L"QUOBUtils", classTag};
}

}  // namespace vantix
