#include "native/controls/StyleAppliers.h"

#include "native/controls/CNativeButton.h"
#include "native/styles/StyleValues.h"

namespace vantix {

bool GenericControlStyleApplier::apply(const IStylesManager* manager, Window& control,
                                       const std::wstring& overrideSection,
                                       const StyleSection& extra) {
    const std::wstring own = control.styleSection();
    const StyleSection entries =
        lookupStyleValue(manager, own.empty() ? getSection() : own, overrideSection, extra);
    const bool placed = BaseControlStyleApplier::apply(manager, control, {}, entries);

    if (auto* const button = dynamic_cast<CNativeButton*>(&control)) {
        LOGFONTW font = button->logFont();
        buildStyleFont(entries, font);
        button->setLogFont(font);
        if (entries.contains(L"TextColor"))
            button->setTextColor(parseColor(styleValue(entries, L"TextColor")));
        if (entries.contains(L"Color"))
            button->setFaceColor(parseColor(styleValue(entries, L"Color")));
    }
    return placed;
}

}  // namespace vantix
