#include "framework/Application.h"

#include <commctrl.h>

namespace vantix {
namespace {

constexpr WORD kManifestId = 2;

HANDLE createActivationContext() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(getCurrentModule(), path, MAX_PATH);

    ACTCTXW description{};
    description.cbSize = sizeof description;
    description.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    description.lpSource = path;
    description.hModule = getCurrentModule();
    description.lpResourceName = MAKEINTRESOURCEW(kManifestId);
    return CreateActCtxW(&description);
}

}  // namespace

const HMODULE moduleHandle = getCurrentModule();
const Cq7vantixApp theApp;

HMODULE getCurrentModule() {
    static const HMODULE module = referenceCurrentModule().release();
    return module;
}

UniqueModule referenceCurrentModule() {
    HMODULE found = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<const wchar_t*>(&theApp), &found);
    return UniqueModule(found);
}

void pinCurrentModule() {
    HMODULE found = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<const wchar_t*>(&theApp), &found);
}

std::span<const std::byte> resourceBytes(HMODULE module, const wchar_t* name, const wchar_t* type) {
    const HRSRC resource = FindResourceW(module, name, type);
    const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return {};
    return {static_cast<const std::byte*>(bytes), SizeofResource(module, resource)};
}

void Cq7vantixApp::postQuit() const {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
}

ActivationScope::ActivationScope() {
    static const HANDLE context = createActivationContext();  // lives as long as the module
    active_ = context != INVALID_HANDLE_VALUE && ActivateActCtx(context, &cookie_);

    static const INITCOMMONCONTROLSEX classes{sizeof classes,
                                              ICC_STANDARD_CLASSES | ICC_LINK_CLASS};
    [[maybe_unused]] static const BOOL registered = InitCommonControlsEx(&classes);
}

ActivationScope::~ActivationScope() {
    if (active_)
        DeactivateActCtx(0, cookie_);
}

}  // namespace vantix
