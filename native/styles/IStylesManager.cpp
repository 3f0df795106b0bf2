#include "native/styles/IStylesManager.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/Guarded.h"
#include "native/styles/IniStylesManager.h"

namespace vantix {
namespace {

// Every manager that createIniStylesManager made and that is still wanted.
Guarded<std::vector<std::unique_ptr<IStylesManager>>> stylesManagerRegistry;
Guarded<IStylesManager*> stylesManagerInstance;

// A sheet that could not be loaded is dropped at once, so that a missing file does not cost memory
// on every try.
void forget(const IStylesManager* manager) {
    std::unique_ptr<IStylesManager> dropped;
    stylesManagerRegistry.with([&](auto& managers) {
        const auto found =
            std::ranges::find(managers, manager, &std::unique_ptr<IStylesManager>::get);
        if (found != managers.end()) {
            dropped = std::move(*found);
            managers.erase(found);
        }
    });
}

}  // namespace

IStylesManager* createIniStylesManager() {
    auto manager = std::make_unique<IniStylesManager>();
    IStylesManager* const made = manager.get();
    stylesManagerRegistry.with([&](auto& managers) { managers.push_back(std::move(manager)); });
    return made;
}

IStylesManager* getStylesManager(const std::wstring& appletDir) {
    if (IStylesManager* const kept = stylesManagerInstance.get())
        return kept;

    IStylesManager* const manager = createIniStylesManager();
    manager->loadStyleCustomization(appletDir + L"\\resource\\StyleCustomization.xml", {});
    if (!manager->loadFile(appletDir + L"\\resource\\Styles.ini")) {
        forget(manager);
        return nullptr;
    }
    IStylesManager* const kept = stylesManagerInstance.with([&](IStylesManager*& held) {
        if (!held)
            held = manager;
        return held;
    });
    if (kept != manager)  // another thread was first
        forget(manager);
    return kept;
}

}  // namespace vantix
