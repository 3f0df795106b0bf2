#include "support/FileUtils.h"

#include "tests/common/TestSupport.h"

namespace vantix::test {
namespace {

using namespace FileUtils;

TEST(FileUtils, RemovesTheLastElement) {
    for (std::wstring path : {L"C:\\a\\b", L"C:\\a\\b\\\\"}) {
        EXPECT_TRUE(RemoveFileSpec(path));
        EXPECT_EQ(path, L"C:\\a");
    }
    for (const wchar_t* refused : {L"", L"\\\\"}) {
        std::wstring path = refused;
        EXPECT_FALSE(RemoveFileSpec(path));
        EXPECT_EQ(path, refused);
    }
}

TEST(FileUtils, JoinsWithOneBackslash) {
    for (std::wstring path : {L"C:\\a", L"C:\\a\\"}) {
        EXPECT_TRUE(AppendPath(path, L"b.txt"));
        EXPECT_FALSE(AppendPath(path, L""));
        EXPECT_FALSE(AppendPath(path, std::wstring(MAX_PATH, L'c')));
        EXPECT_EQ(path, L"C:\\a\\b.txt");
    }
}

TEST(FileUtils, FindsTheSuitesFolders) {
    EXPECT_TRUE(Exists(GetInstallDirectory() + L"\\Tests\\support_test.exe"));
    EXPECT_THAT(GetSharedInstallDirectory(),
                testing::EndsWith(L"\\Common Files\\Morva\\Morva Desktop Common"));
}

TEST(FileUtils, ReadsUtf8WithoutMarkAndCarriageReturns) {
    const TemporaryPath file(L"text.txt");
    std::wstring text = L"old";
    EXPECT_FALSE(ReadTextFile(file.path(), text));
    EXPECT_EQ(text, L"");

    writeFile(file.path(), "\xEF\xBB\xBF\xC3\xA4\r\n" + std::string(3000, 'b'));
    EXPECT_TRUE(ReadTextFile(file.path(), text));
    EXPECT_EQ(text, L"ä\n" + std::wstring(3000, L'b'));
}

}  // namespace
}  // namespace vantix::test
