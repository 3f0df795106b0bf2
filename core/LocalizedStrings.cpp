#include "core/LocalizedStrings.h"

namespace vantix {

// Threads that come here at once each load the set, since none may wait for a call into the host.
void LocalizedStrings::loadAll() {
    if (loaded_)
        return;
    cache_.localizeBatch(std::span(kLocalizedKeys).first(kBatchedKeyCount));
    std::vector<std::wstring> texts;
    for (const std::wstring_view key : kLocalizedKeys)
        texts.push_back(cache_.getLocalizedString(std::wstring(key)));
    texts_.set(std::move(texts));
    loaded_ = true;
}

std::wstring LocalizedStrings::text(LocalizedKey key) {
    loadAll();
    return texts_.with([&](const auto& texts) { return texts[key.index]; });
}

}  // namespace vantix
