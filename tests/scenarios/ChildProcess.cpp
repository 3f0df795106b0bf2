#include "tests/scenarios/ChildProcess.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "devhost/siblings/ServiceLink.h"
#include "framework/Handles.h"
#include "support/ProcessUtils.h"
#include "support/StringUtils.h"
#include "tests/common/TestSupport.h"

namespace vantix::test {
namespace {

constexpr wchar_t kChildFlag[] = L" --child";
constexpr DWORD kTimeLimitMs = 240000;
constexpr char kPassed[] = "[  PASSED  ] 1 test.";

std::wstring childCommandLine() {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::wstring name;
    StringUtils::Utf8ToNative(std::string(test.test_suite_name()) + '.' + test.name(), name);
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return ProcessUtils::QuotePath(program) + L" --gtest_filter=" + name + kChildFlag;
}

// A child that hangs is killed, and so ends with a failure.
DWORD runWithOutputTo(const std::wstring& path) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const UniqueHandle output = adoptHandle(CreateFileW(
        path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, 0, nullptr));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = output.get();
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, childCommandLine().data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &started))
        return GetLastError();

    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    if (WaitForSingleObject(process.get(), kTimeLimitMs) == WAIT_TIMEOUT) {
        ADD_FAILURE() << "The scenario hangs";
        TerminateProcess(process.get(), WAIT_TIMEOUT);
        WaitForSingleObject(process.get(), INFINITE);
    }
    DWORD exitCode = 0;
    return GetExitCodeProcess(process.get(), &exitCode) ? exitCode : GetLastError();
}

}  // namespace

bool isChildProcess() {
    return std::wstring_view(GetCommandLineW()).ends_with(kChildFlag);
}

void runCurrentTestInChild() {
    // Keeps Wine's desktop up between the children.
    GetDesktopWindow();

    const TemporaryPath file(L"vantix-scenario.txt");
    const DWORD exitCode = runWithOutputTo(file.path());
    devhost::ServiceLink::killAll();

    std::ostringstream output;
    output << std::ifstream(std::filesystem::path(file.path())).rdbuf();
    EXPECT_TRUE(exitCode == 0 && output.str().find(kPassed) != std::string::npos)
        << "Exit code " << exitCode << " after:\n"
        << output.str();
}

}  // namespace vantix::test
