#include "native/styles/StylesManagerBase.h"

#include <cstdint>
#include <set>
#include <vector>

#include "support/LocaleUtils.h"
#include "support/XMLParser.h"

namespace vantix {
namespace {

// References copy values, so a short sheet could ask for any amount of memory: a long value and
// many references to it. Together the copies of one resolution hold at most this many characters;
// a reference beyond that keeps its text, as one that leads nowhere does.
constexpr std::uint64_t kMostCopied = 1 << 20;

// "+$Key" is a reference that is followed only when another one leads to it.
bool isReference(const std::wstring& value) {
    return value.starts_with(L'$') || value.starts_with(L"+$");
}

}  // namespace

std::optional<std::wstring> StylesManagerBase::getValue(const std::wstring& section,
                                                        const std::wstring& key) const {
    const auto entries = sections_.find(section);
    if (entries == sections_.end() || !entries->second.contains(key))
        return std::nullopt;
    return entries->second.at(key);
}

StyleSection StylesManagerBase::getSection(const std::wstring& name) const {
    StyleSection merged;
    std::set<std::wstring> visited;
    std::vector<std::wstring> waiting{name};
    while (!waiting.empty()) {
        const auto section = sections_.find(waiting.back());
        waiting.pop_back();
        if (section != sections_.end() && visited.insert(section->first).second)
            merged.insert(section->second.begin(), section->second.end());

        int number = 0;
        while (const auto include = merged.extract(kIncludeKey + std::to_wstring(number++)))
            waiting.push_back(L'[' + include.mapped() + L']');
    }

    while (!merged.empty() && merged.begin()->first.starts_with(kRemovalMark))
        merged.erase(merged.extract(merged.begin()).key().substr(1));
    return merged;
}

bool StylesManagerBase::loadStyleCustomization(const std::wstring& path,
                                               const std::wstring& locale) {
    XMLParser parser;
    if (!parser.initWithXMLPath(path))
        return false;

    const std::wstring wanted = locale.empty() ? LocaleUtils::GetUILocale() : locale;
    for (const XmlElement& style : parser.elementsAt(L"//styles/style")) {
        if (parser.getAttrsMapOfNode(style)[L"locale"] == wanted) {
            defaultFontFace_ = parser.getMapFromNode(style)[L"fontFace"];
            break;
        }
    }
    return true;
}

void StylesManagerBase::resolveReferences() {
    // A reference that is met a second time lies on a cycle, or has already led nowhere.
    std::set<const std::wstring*> followed;
    std::uint64_t copied = 0;
    for (auto& [name, entries] : sections_) {
        for (auto& [key, value] : entries) {
            if (!value.starts_with(L'$'))
                continue;
            std::vector<std::wstring*> chain;
            Entry entry{&name, &value};
            while (entry.value && isReference(*entry.value) &&
                   followed.insert(entry.value).second) {
                chain.push_back(entry.value);
                entry = targetOf(entry);
            }
            if (!entry.value || isReference(*entry.value))
                continue;
            const std::uint64_t copies = std::uint64_t{entry.value->size()} * chain.size();
            if (copies > kMostCopied - copied)
                continue;
            copied += copies;
            for (std::wstring* const link : chain)
                *link = *entry.value;
        }
    }

    for (auto& [name, entries] : sections_) {
        for (auto& [key, value] : entries) {
            if (value.starts_with(L"+$"))
                value.erase(0, 1);
        }
    }
}

StylesManagerBase::Entry StylesManagerBase::targetOf(const Entry& reference) {
    std::wstring target = reference.value->substr(reference.value->find(L'$') + 1);
    if (!target.starts_with(L'[') || target.find(L'.') == std::wstring::npos)
        target = *reference.section + L'.' + target;

    const std::size_t dot = target.find(L'.');
    const auto section = sections_.find(target.substr(0, dot));
    if (section == sections_.end())
        return {};
    const auto entry = section->second.find(target.substr(dot + 1));
    return entry == section->second.end() ? Entry() : Entry{&section->first, &entry->second};
}

}  // namespace vantix
