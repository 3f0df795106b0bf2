#pragma once

#include <vector>

#include "core/LocalizationCache.h"
#include "core/LocalizedKeys.h"

namespace vantix {

// The common texts, loaded together and then kept as they came, empty ones too. Any thread.
class LocalizedStrings {
public:
    explicit LocalizedStrings(LocalizationCache& cache) : cache_(cache) {}

    // Does nothing the second time.
    void loadAll();

    // Loads them if need be.
    std::wstring text(LocalizedKey key);

private:
    LocalizationCache& cache_;
    std::atomic<bool> loaded_ = false;
    Guarded<std::vector<std::wstring>> texts_;
};

}  // namespace vantix
