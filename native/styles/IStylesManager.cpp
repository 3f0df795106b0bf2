#include "native/styles/IStylesManager.h"

#include <memory>

#include "framework/Guarded.h"
#include "native/styles/IniStylesManager.h"

namespace vantix {
namespace {

Guarded<std::unique_ptr<IStylesManager>> stylesManagerInstance;

}  // namespace

IStylesManager* getStylesManager(const std::wstring& appletDir) {
    if (auto* const kept = stylesManagerInstance.with([](auto& held) { return held.get(); }))
        return kept;

    auto manager = std::make_unique<IniStylesManager>();
    manager->loadStyleCustomization(appletDir + L"\\resource\\StyleCustomization.xml", {});
    if (!manager->loadFile(appletDir + L"\\resource\\Styles.ini"))
        return nullptr;
    return stylesManagerInstance.with([&](auto& held) {
        if (!held)
            held = std::move(manager);
        return held.get();
    });
}

}  // namespace vantix
