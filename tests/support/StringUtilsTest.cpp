#include "support/StringUtils.h"

#include "support/Log.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TestSupport.h"

namespace vantix::test {
namespace {

using namespace StringUtils;
using Parts = std::vector<std::wstring>;

// No text but a literal makes a log format, and a format joined for one line makes none: its
// pointer would outlive the joined text.
static_assert(!std::is_constructible_v<LogFormat, std::wstring>);
static_assert(!std::is_constructible_v<LogFormat, JoinedLogFormat>);
static_assert(!std::is_constructible_v<LogFormat, const JoinedLogFormat&>);

TEST(StringUtils, ReadsNumbers) {
    const struct {
        const wchar_t* text;
        std::int64_t wide;
        int low;
        int decimal;
    } cases[] = {
        {L"", 0, 0, 0},
        {L"010", 10, 10, 10},
        {L"12abc", 12, 12, 12},
        {L" -7", -7, -7, -7},
        {L"x1F", 0, 0, 0},
        {L"0X1fg", 31, 31, 0},
        {L"0x", 0, 0, 0},
        {L"0x100000001", 0x100000001, 1, 0},
        {L"4294967298", 0x100000002, 2, INT_MAX},
        {L"99999999999999999999", INT64_MAX, -1, INT_MAX},
        {L"-99999999999999999999", INT64_MIN, 0, INT_MIN},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(StringToInt64(row.text), row.wide) << row.text;
        EXPECT_EQ(StringToInt(row.text), row.low) << row.text;
        EXPECT_EQ(DecimalToInt(row.text), row.decimal) << row.text;
    }
}

TEST(StringUtils, WritesHandlesAndGuids) {
    EXPECT_EQ(ToHexString(nullptr), L"0x0");
    EXPECT_EQ(ToHexString(reinterpret_cast<void*>(0xF00A0BCD)), L"0xf00a0bcd");
    const std::wstring guid = CreateGuidString();
    EXPECT_EQ(guid.size(), 38u);
    EXPECT_EQ(guid.find_first_not_of(L"{}-0123456789ABCDEF"), std::wstring::npos);
    EXPECT_NE(guid, CreateGuidString());
}

TEST(StringUtils, SplitsJoinsAndReplaces) {
    EXPECT_EQ(Split(L"", L","), Parts());
    EXPECT_EQ(Split(L",a,,b,", L","), (Parts{L"", L"a", L"", L"b", L""}));
    EXPECT_EQ(Join({L"", L"a", L""}, L"--"), L"--a--");

    std::wstring text = L"aaa";
    ReplaceAll(text, L"a", L"aa");
    ReplaceAll(text, L"", L"x");
    EXPECT_EQ(text, L"aaaaaa");

    text = L"{0} {0}";
    EXPECT_TRUE(replaceFirst(text, L"{0}", L"x"));
    EXPECT_FALSE(replaceFirst(text, L"{1}", L"y"));
    EXPECT_EQ(text, L"x {0}");
}

TEST(StringUtils, TrimsLowersAndConverts) {
    EXPECT_EQ(Trim(L"  x y  ", L" "), L"x y");
    EXPECT_EQ(Trim(L"   ", L" "), L"");
    EXPECT_EQ(ToLower(L"ÄBC"), L"Äbc");

    std::wstring text;
    const LogCapture log(utilsLogFunction);
    EXPECT_TRUE(Utf8ToNative("\xC3\xA4\xFF", text));
    EXPECT_EQ(text, L"ä\uFFFD");
    EXPECT_THAT(log.lines(), testing::IsEmpty()) << "bad UTF-8 is replaced, not reported";
}

TEST(StringUtils, StrCpyStaysInsideItsBuffer) {
    std::wstring buffer(MAX_PATH + 1, L'#');
    EXPECT_TRUE(StrCpy(buffer.data(), std::wstring(400, L'a').c_str(), 300));
    EXPECT_EQ(buffer, std::wstring(MAX_PATH - 1, L'a') + L'\0' + L'#');
    EXPECT_FALSE(StrCpy(buffer.data(), nullptr, 1));
}

}  // namespace
}  // namespace vantix::test
