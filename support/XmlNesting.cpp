#include "support/XmlNesting.h"

namespace vantix {
namespace {

constexpr std::size_t kNowhere = std::wstring_view::npos;

// Just past the first `end` at or after `from`; kNowhere when there is none.
std::size_t after(std::wstring_view xml, std::size_t from, std::wstring_view end) {
    const std::size_t found = xml.find(end, from);
    return found == kNowhere ? kNowhere : found + end.size();
}

// Just past the quote that closes the one at `at`.
std::size_t afterQuoted(std::wstring_view xml, std::size_t at) {
    return after(xml, at + 1, xml.substr(at, 1));
}

// Just past the '>' that ends a tag. A quoted value may hold a '>'.
std::size_t afterTag(std::wstring_view xml, std::size_t from) {
    for (std::size_t at = from; at < xml.size();) {
        const wchar_t unit = xml[at];
        if (unit == L'>')
            return at + 1;
        at = unit == L'"' || unit == L'\'' ? afterQuoted(xml, at) : at + 1;
    }
    return kNowhere;
}

// Just past a declaration such as the document type. Its internal subset, between brackets, holds
// declarations of its own, comments and processing instructions, and any of them may hold a '>'
// or a ']'.
std::size_t afterDeclaration(std::wstring_view xml, std::size_t from) {
    bool inSubset = false;
    for (std::size_t at = from; at < xml.size();) {
        const std::wstring_view rest = xml.substr(at);
        if (rest.front() == L'"' || rest.front() == L'\'')
            at = afterQuoted(xml, at);
        else if (inSubset && rest.starts_with(L"<!--"))
            at = after(xml, at + 4, L"-->");
        else if (inSubset && rest.starts_with(L"<?"))
            at = after(xml, at + 2, L"?>");
        else if (!inSubset && rest.front() == L'>')
            return at + 1;
        else {
            if (rest.front() == L'[' || rest.front() == L']')
                inSubset = rest.front() == L'[';
            ++at;
        }
    }
    return kNowhere;
}

}  // namespace

bool nestsWithin(std::wstring_view xml, std::size_t levels) {
    std::size_t depth = 0;
    for (std::size_t at = xml.find(L'<'); at != kNowhere; at = xml.find(L'<', at)) {
        const std::wstring_view rest = xml.substr(at);
        if (rest.starts_with(L"<!--"))
            at = after(xml, at + 4, L"-->");
        else if (rest.starts_with(L"<![CDATA["))
            at = after(xml, at + 9, L"]]>");
        else if (rest.starts_with(L"<?"))
            at = after(xml, at + 2, L"?>");
        else if (rest.starts_with(L"<!"))
            at = afterDeclaration(xml, at + 2);
        else if (rest.starts_with(L"</")) {
            depth -= depth > 0 ? 1 : 0;
            at = after(xml, at + 2, L">");
        } else {
            at = afterTag(xml, at + 1);
            if (at == kNowhere)
                break;
            if (depth == levels)
                return false;
            if (xml[at - 2] != L'/')  // an empty element takes its level, but only for itself
                ++depth;
        }
    }
    return true;
}

}  // namespace vantix
