#pragma once

#include <map>
#include <tuple>

#include "devhost/Sibling.h"
#include "framework/Guarded.h"

namespace vantix::devhost {

// The preferences applet, in memory. A key that was never set reads as the caller's default.
class PreferenceStore : public Sibling {
public:
    enum class Scope { kUser, kGlobal };

    static constexpr wchar_t kPlainDomain[] = L"com.morva.qln";

    std::wstring handle(const Message& message) override;

    void set(Scope scope, const std::wstring& key, const std::wstring& value,
             const std::wstring& domain = kPlainDomain);
    std::wstring get(Scope scope, const std::wstring& key,
                     const std::wstring& domain = kPlainDomain,
                     const std::wstring& fallback = {}) const;

private:
    Guarded<std::map<std::tuple<Scope, std::wstring, std::wstring>, std::wstring>> values_;
};

}  // namespace vantix::devhost
