// The inline markup of label texts: "Click {|link|color=#2098F5}here{|} now". A tag opens a run,
// which lasts until the next tag.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vantix {

// Positions count UTF-16 units of the plain text.
constexpr int kEndOfText = -1;

struct MarkupRun {
    enum Flag : unsigned { kColor = 1, kUnderline = 2, kBold = 4, kItalic = 8, kLink = 16 };

    unsigned flags = 0;
    int start = 0;
    int end = kEndOfText;
    std::map<std::wstring, std::wstring> attributes;
};

struct MarkupText {
    std::wstring sourceText;  // with its tags
    std::wstring plainText;
    std::vector<MarkupRun> runs;
};

// What is not a whole tag stays in the text.
MarkupText parseMarkup(std::wstring_view text);

}  // namespace vantix
