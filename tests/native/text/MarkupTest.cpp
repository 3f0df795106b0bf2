#include "native/text/Markup.h"

#include "tests/common/TestSupport.h"

namespace vantix::test {
namespace {

using Span = std::tuple<unsigned, int, int>;  // flags, start, end
using enum MarkupRun::Flag;

TEST(Markup, TagsBecomeRuns) {
    const struct {
        const wchar_t* text;
        const wchar_t* plain;
        std::vector<Span> runs;
    } cases[] = {
        {L"Click {|link|color=0x2098F5}here{|} now", L"Click here now", {{kLink | kColor, 6, 10}}},
        {L"{|bold}A{|italic}B", L"AB", {{kBold, 0, 1}, {kItalic, 1, -1}}},
        {L"{|bold}{|italic}A{|}B", L"AB", {{kBold, 0, -1}, {kItalic, 0, 1}}},
        {L"{|bold}A{|unknown}B{|}C", L"ABC", {{kBold, 0, 1}}},
        {L"{|bold=false}A{|bold=False}B", L"AB", {{kBold, 1, -1}}},
        {L"{| bold | underline ||=x| bold = false }A", L"A", {{kUnderline, 0, -1}}},
        {L"{|a{|bold}c}", L"{|ac}", {{kBold, 3, -1}}},
        {L"x} {y} {|bold", L"x} {y} {|bold", {}},
    };
    for (const auto& [text, plain, runs] : cases) {
        const MarkupText markup = parseMarkup(text);
        std::vector<Span> found;
        for (const MarkupRun& run : markup.runs)
            found.emplace_back(run.flags, run.start, run.end);
        EXPECT_EQ(markup.plainText, plain) << text;
        EXPECT_EQ(found, runs) << text;
    }
}

}  // namespace
}  // namespace vantix::test
