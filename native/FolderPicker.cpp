#include "native/FolderPicker.h"

#include <shobjidl.h>
#include <wrl/client.h>

#include "framework/Application.h"
#include "framework/Guard.h"
#include "framework/Handles.h"
#include "framework/ModalScope.h"

namespace vantix {
namespace {

using Microsoft::WRL::ComPtr;

struct TaskMemoryCloser {
    void operator()(wchar_t* text) const { CoTaskMemFree(text); }
};

}  // namespace

std::wstring runFolderPicker() {
    const bool startedCom = SUCCEEDED(CoInitialize(nullptr));
    const ScopeExit stopCom([&] {
        if (startedCom)
            CoUninitialize();
    });
    const ActivationScope commonControls;

    ComPtr<IFileOpenDialog> dialog;
    FILEOPENDIALOGOPTIONS options = 0;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&dialog))) ||
        FAILED(dialog->GetOptions(&options)) ||
        FAILED(dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM)))
        return {};

    const ModalScope scope([&] { dialog->Close(HRESULT_FROM_WIN32(ERROR_CANCELLED)); });
    ComPtr<IShellItem> folder;
    if (dialog->Show(nullptr) != S_OK || FAILED(dialog->GetResult(&folder)))
        return {};
    Unique<wchar_t*, TaskMemoryCloser> path;
    folder->GetDisplayName(SIGDN_FILESYSPATH, Out(path));
    return path ? path.get() : L"";
}

}  // namespace vantix
