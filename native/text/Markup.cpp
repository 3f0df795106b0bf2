#include "native/text/Markup.h"

#include <algorithm>

#include "support/StringUtils.h"

namespace vantix {
namespace {

constexpr std::wstring_view kTagStart = L"{|";
constexpr wchar_t kBlanks[] = L" \t\r\n";

constexpr std::pair<const wchar_t*, MarkupRun::Flag> kSwitches[] = {
    {L"underline", MarkupRun::kUnderline},
    {L"bold", MarkupRun::kBold},
    {L"italic", MarkupRun::kItalic},
    {L"link", MarkupRun::kLink},
};

MarkupRun parseTag(std::wstring_view items, int position) {
    MarkupRun run;
    run.start = position;
    for (const std::wstring_view item : StringUtils::Split(items, L"|")) {
        const std::size_t equals = std::min(item.find(L'='), item.size());
        const std::wstring key = StringUtils::Trim(item.substr(0, equals), kBlanks);
        const std::wstring_view value = item.substr(std::min(equals + 1, item.size()));
        if (!key.empty())
            run.attributes[key] = StringUtils::Trim(value, kBlanks);
    }

    if (run.attributes.contains(L"color"))
        run.flags |= MarkupRun::kColor;
    for (const auto& [key, flag] : kSwitches) {
        const auto attribute = run.attributes.find(key);
        if (attribute != run.attributes.end() && attribute->second != L"false")
            run.flags |= flag;
    }
    return run;
}

}  // namespace

MarkupText parseMarkup(std::wstring_view text) {
    MarkupText markup;
    markup.sourceText = text;
    bool runIsOpen = false;
    for (;;) {
        const std::size_t close = text.find(L'}', text.find(kTagStart));
        if (close == std::wstring_view::npos)
            break;
        const std::size_t open = text.rfind(kTagStart, close);
        markup.plainText += text.substr(0, open);

        // Of two tags side by side the first stays open, so that both apply.
        const int position = static_cast<int>(markup.plainText.size());
        if (runIsOpen && position > markup.runs.back().start)
            markup.runs.back().end = position;

        const std::size_t items = open + kTagStart.size();
        MarkupRun run = parseTag(text.substr(items, close - items), position);
        runIsOpen = run.flags != 0;
        if (runIsOpen)
            markup.runs.push_back(std::move(run));
        text.remove_prefix(close + 1);
    }
    markup.plainText += text;
    return markup;
}

}  // namespace vantix
