#include "support/ProcessUtils.h"

#include <filesystem>

#include "framework/Handles.h"
#include "support/FileUtils.h"
#include "support/Log.h"
#include "support/StringUtils.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TestSupport.h"

namespace vantix::test {
namespace {

using namespace ProcessUtils;
using testing::ElementsAre;
using testing::StartsWith;

constexpr wchar_t kChild[] = L"Child Probe.exe";

class ProcessUtilsTest : public testing::Test {
protected:
    ProcessUtilsTest() {
        std::filesystem::create_directories(folder_.path());
        CopyFileW((FileUtils::GetInstallDirectory() + L"\\Tests\\probe.exe").c_str(),
                  child_.c_str(), FALSE);
    }
    ~ProcessUtilsTest() override { KillProcessesForUser(kChild, nullptr, {}); }

    bool launch(const std::vector<std::wstring>& arguments) const {
        DWORD error = 1;
        return LaunchProcess(child_, arguments, error, 0) && error == 0;
    }

    // The child's working folder, then its arguments. The child's rename keeps the report open
    // for deletion a moment after the name has appeared, so a reader that does not share deletion
    // can be refused it then; this one shares everything, and waits until the report reads whole.
    std::vector<std::wstring> report() const {
        const std::wstring path = folder_.path() + L"\\report";
        std::wstring text;
        if (!waitUntil([&] { return readWhole(path, text); }))
            return {};
        text.pop_back();
        return StringUtils::Split(text, {L"\0", 1});
    }

    static bool readWhole(const std::wstring& path, std::wstring& text) {
        const UniqueHandle file = adoptHandle(CreateFileW(
            path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, 0, nullptr));
        LARGE_INTEGER size{};
        if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart == 0 ||
            size.QuadPart % sizeof(wchar_t) != 0)
            return false;
        text.assign(static_cast<std::size_t>(size.QuadPart) / sizeof(wchar_t), L'\0');
        DWORD read = 0;
        return ReadFile(file.get(), text.data(), static_cast<DWORD>(size.QuadPart), &read,
                        nullptr) &&
               read == size.QuadPart;
    }

    const TemporaryPath folder_{StringUtils::CreateGuidString() + L" folder"};
    const std::wstring child_ = folder_.path() + L'\\' + kChild;
};

TEST(Quoting, PlainTextsKeepTheirForm) {
    EXPECT_EQ(QuotePath(L"C:\\a b\\c.exe"), L"\"C:\\a b\\c.exe\"");
    for (const wchar_t* unchanged : {L"", L"C:\\a\\c.exe", L"\"a b"})
        EXPECT_EQ(QuotePath(unchanged), unchanged);
    EXPECT_EQ(QuoteArgument(L"--a=C:\\b\\"), L"--a=C:\\b\\");
    EXPECT_EQ(QuoteArgument(L"--a=b c"), L"\"--a=b c\"");
}

TEST_F(ProcessUtilsTest, EachArgumentReachesTheChildUnchanged) {
    std::vector<std::wstring> arguments{L"plain",  L"a b", L"a\" --evil=\"1", L"\"quoted\"",
                                        L"a\tb",   L"",    L"C:\\a b\\",      L"a\\\\\"b",
                                        L"日本語", L"last"};
    ASSERT_TRUE(launch(arguments));
    arguments.insert(arguments.begin(), folder_.path());
    EXPECT_EQ(report(), arguments);
}

// The handle that the child's rename holds for a moment on the renamed file.
TEST_F(ProcessUtilsTest, TheReportReadsWhileTheChildStillHoldsItsRenameHandle) {
    const std::wstring path = folder_.path() + L"\\report";
    const std::wstring body{L"a\0b\0", 4};
    {
        const UniqueHandle file = adoptHandle(
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(file.get(), body.data(), 8, &written, nullptr));
    }
    const UniqueHandle held = adoptHandle(CreateFileW(
        path.c_str(), DELETE | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    EXPECT_EQ(report(), (std::vector<std::wstring>{L"a", L"b"}));
}

TEST_F(ProcessUtilsTest, AFailedStartGivesItsError) {
    const LogCapture log(utilsLogFunction);
    DWORD error = 0;
    EXPECT_FALSE(LaunchProcess(folder_.path() + L"\\missing.exe", {}, error, 0));
    EXPECT_EQ(error, DWORD{ERROR_FILE_NOT_FOUND});
    EXPECT_THAT(log.lines(), ElementsAre(L"50 CreateProcess failed! Error: 2"));
}

TEST_F(ProcessUtilsTest, CountsInAnyCaseButKillsOnlyTheExactNameUserAndPrefix) {
    ASSERT_TRUE(launch({}) && launch({}));
    const std::wstring lowerCase = StringUtils::ToLower(kChild);
    EXPECT_EQ(CountProcessesForCurrentUser(lowerCase), 2);
    EXPECT_EQ(CountProcessesForUser(kChild, {}), 2);
    EXPECT_EQ(CountProcessesForUser(kChild, L"somebody else"), 0);

    const LogCapture log(utilsLogFunction);
    EXPECT_EQ(KillProcessesForCurrentUser(lowerCase, nullptr), 0);
    EXPECT_EQ(KillProcessesForUser(kChild, nullptr, L"somebody else"), 0);
    EXPECT_EQ(KillProcessesForCurrentUser(kChild, L"C:\\elsewhere"), 0);
    StopSignal stop;
    stop.request();
    EXPECT_EQ(KillProcessesForCurrentUser(kChild, nullptr, stop), -1);
    EXPECT_EQ(CountProcessesForCurrentUser(kChild), 2);

    EXPECT_EQ(KillProcessesForCurrentUser(kChild, StringUtils::ToLower(folder_.path()).c_str()), 2);
    EXPECT_EQ(CountProcessesForCurrentUser(kChild), 0);
    const auto killed = StartsWith(L"30 Killing Process:Child Probe.exe Error: ");
    EXPECT_THAT(log.lines(), ElementsAre(killed, killed));
}

TEST_F(ProcessUtilsTest, AUrlIsOpenedWithTheTrackingQuery) {
    EXPECT_EQ(WithTrackingQuery(L"https://a/?"), L"https://a/?mv=product&mv2=qlnc");
    EXPECT_EQ(WithTrackingQuery(L"https://a/?b=1?"), L"https://a/?b=1?&mv=product&mv2=qlnc");
    for (const wchar_t* refused : {L"", L"notepad", L"unknown-scheme://a"})
        EXPECT_FALSE(OpenURLInBrowser(refused)) << refused;

    // A scheme of our own, so that no browser opens.
    const std::wstring command = QuotePath(child_) + L" \"%1\"";
    RegSetValueW(HKEY_CLASSES_ROOT, L"vantix-test\\shell\\open\\command", REG_SZ, command.c_str(),
                 0);
    RegSetKeyValueW(HKEY_CLASSES_ROOT, L"vantix-test", L"URL Protocol", REG_SZ, L"", 2);
    EXPECT_TRUE(OpenURLInBrowser(L"vantix-test://host/page"));
    EXPECT_THAT(report(), ElementsAre(testing::_, L"vantix-test://host/page?mv=product&mv2=qlnc"));
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L"vantix-test");
}

}  // namespace
}  // namespace vantix::test
