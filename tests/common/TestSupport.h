#pragma once

#include <windows.h>

#include <gmock/gmock.h>

#include <atomic>
#include <functional>
#include <string>

namespace vantix::test {

// Dispatches this thread's messages until the condition holds; false when the deadline passes.
bool waitUntil(const std::function<bool()>& condition, DWORD milliseconds = 30000);

// Counts this thread in, then spins without dispatching until `count` threads are in or 10 s have
// passed, so that they go on as nearly at once as threads can. Not std::barrier: this library's
// one can miss its wake-up and hold a thread.
void arriveAndSpin(std::atomic<int>& arrived, int count);

// Elements `<data>` nested this deep, and empty.
std::wstring nestedXml(std::size_t depth);

// A document without its indentation and with empty elements in one form, for comparing.
std::wstring canonicalXml(const std::wstring& xml);

MATCHER_P(IsXml, expected, "") {
    return canonicalXml(arg) == canonicalXml(expected);
}

// What the process holds. Wine answers 0 to the usual queries, so these probe the handle values.
int countGdiObjects();
int countKernelHandles();

// A file or folder name in the temporary folder, with all that is under it removed afterwards.
class TemporaryPath {
public:
    explicit TemporaryPath(const std::wstring& name);
    TemporaryPath(const TemporaryPath&) = delete;
    TemporaryPath& operator=(const TemporaryPath&) = delete;
    ~TemporaryPath();

    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

// Makes the folders that the path needs.
void writeFile(const std::wstring& path, const std::string& bytes);

}  // namespace vantix::test
