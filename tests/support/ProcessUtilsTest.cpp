#include "support/ProcessUtils.h"

#include <filesystem>
#include <fstream>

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

    // The child's working folder, then its arguments.
    std::vector<std::wstring> report() const {
        const std::wstring path = folder_.path() + L"\\report";
        if (!waitUntil([&] { return FileUtils::Exists(path); }))
            return {};
        std::wstring text(std::filesystem::file_size(path) / sizeof(wchar_t) - 1, L'\0');
        std::ifstream(std::filesystem::path(path), std::ios::binary)
            .read(reinterpret_cast<char*>(text.data()),
                  static_cast<std::streamsize>(text.size() * sizeof(wchar_t)));
        return StringUtils::Split(text, {L"\0", 1});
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
