// Appliers carry a section of the style sheet to a control. They live on the stack for one use.
#pragma once

#include <string>

#include "framework/Window.h"
#include "native/styles/IStylesManager.h"

namespace vantix {

class IStylesApplier {
public:
    // The extra entries win over the override section, and that over the applier's own. Returns
    // whether the control was moved or sized, which no applier does.
    virtual bool apply(const IStylesManager* manager, Window& control,
                       const std::wstring& overrideSection, const StyleSection& extra = {}) = 0;
    virtual void setSection(const std::wstring& section) = 0;
    virtual std::wstring getSection() const = 0;

protected:
    ~IStylesApplier() = default;
};

// What all controls have in common. "ControlWidth" and "ControlHeight" are not applied: the
// dialogs size their controls.
class BaseControlStyleApplier : public IStylesApplier {
public:
    bool apply(const IStylesManager*, Window&, const std::wstring&,
               const StyleSection& = {}) override {
        return false;
    }
    void setSection(const std::wstring& section) override { section_ = section; }
    std::wstring getSection() const override { return section_; }

private:
    std::wstring section_ = L"[BaseControl]";
};

// Styles a CNativeButton. A control with a class name takes the section of that name in place of
// the applier's own.
class GenericControlStyleApplier final : public BaseControlStyleApplier {
public:
    GenericControlStyleApplier() { setSection(L"[GenericCtrl]"); }

    bool apply(const IStylesManager* manager, Window& control, const std::wstring& overrideSection,
               const StyleSection& extra = {}) override;
};

}  // namespace vantix
