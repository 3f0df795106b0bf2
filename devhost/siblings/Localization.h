#pragma once

#include <set>

#include "devhost/Sibling.h"
#include "framework/Guarded.h"
#include "support/LocaleUtils.h"

namespace vantix::devhost {

// The localisation applet.
class Localization : public Sibling {
public:
    std::wstring handle(const Message& message) override;

    // Empty for a key that the dictionary lacks.
    std::wstring text(const std::wstring& key) const;

    // The keys that were asked for in vain.
    std::set<std::wstring> unknownKeys() const { return unknownKeys_.get(); }

    Guarded<std::wstring> locale{LocaleUtils::GetUILocale()};

private:
    Guarded<std::set<std::wstring>> unknownKeys_;
};

}  // namespace vantix::devhost
