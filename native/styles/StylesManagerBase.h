#pragma once

#include "native/styles/IStylesManager.h"

namespace vantix {

// The store of sections, with everything that does not depend on the format of the file.
class StylesManagerBase : public IStylesManager {
public:
    std::optional<std::wstring> getValue(const std::wstring& section,
                                         const std::wstring& key) const override;
    StyleSection getSection(const std::wstring& name) const override;
    bool loadStyleCustomization(const std::wstring& path, const std::wstring& locale) override;
    void resolveReferences() override;

protected:
    // A section's includes are stored under this key followed by 0, 1, 2 and so on.
    static constexpr wchar_t kIncludeKey[] = L"$Include";
    // Before a key, it marks that the key is removed from every query that meets the mark.
    static constexpr wchar_t kRemovalMark = L'!';

    std::map<std::wstring, StyleSection> sections_;
    std::wstring defaultFontFace_;

private:
    struct Entry {
        const std::wstring* section = nullptr;
        std::wstring* value = nullptr;  // null for an entry that does not exist
    };

    Entry targetOf(const Entry& reference);
};

}  // namespace vantix
