#include "native/ResourceHelper.h"

#include <shlwapi.h>
#include <wrl/client.h>

#include <gdiplus.h>

#include <cwchar>
#include <vector>

#include "framework/Application.h"
#include "framework/Guarded.h"
#include "native/Dpi.h"

namespace vantix {

std::unique_ptr<Gdiplus::Image> loadImageResource(UINT id, UINT highDpiId, const wchar_t* type,
                                                  const Dpi& dpi) {
    const UINT chosen = dpi.isHigh() && highDpiId != 0 ? highDpiId : id;
    const auto bytes = resourceBytes(moduleHandle, MAKEINTRESOURCEW(chosen), type);
    if (bytes.empty())
        return nullptr;

    Microsoft::WRL::ComPtr<IStream> stream;
    // Not Attach, which in this toolchain's headers adds a reference.
    *stream.GetAddressOf() =
        SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    std::unique_ptr<Gdiplus::Image> image(stream ? Gdiplus::Image::FromStream(stream.Get())
                                                 : nullptr);
    if (!image || image->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    return image;
}

UniqueIcon loadScaledIcon(UINT id, int side) {
    const int pixels = static_cast<int>(static_cast<float>(side) * screenDpi().factorY());
    return UniqueIcon(static_cast<HICON>(LoadImageW(moduleHandle, MAKEINTRESOURCEW(id), IMAGE_ICON,
                                                    pixels, pixels, LR_DEFAULTCOLOR)));
}

HCURSOR handCursor() {
    static const HCURSOR cursor = LoadCursorW(nullptr, IDC_HAND);
    return cursor;
}

namespace ResourceHelper {

std::wstring getVersionString(const std::wstring& name) {
    // VerQueryValue may write to the block, which a resource does not allow.
    const auto bytes = resourceBytes(moduleHandle, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    const std::vector<std::byte> block(bytes.begin(), bytes.end());
    if (block.empty())
        return {};

    struct Translation {
        WORD language;
        WORD codePage;
    } translation{GetUserDefaultLangID(), 0x04B0};
    void* value = nullptr;
    UINT size = 0;
    if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &size) &&
        size == sizeof translation)
        translation = *static_cast<const Translation*>(value);

    wchar_t folder[32];
    std::swprintf(folder, std::size(folder), L"\\StringFileInfo\\%04X%04X\\", translation.language,
                  translation.codePage);
    if (!VerQueryValueW(block.data(), (folder + name).c_str(), &value, &size) || size == 0)
        return {};
    return static_cast<const wchar_t*>(value);
}

// Until it is found, each call looks again.
std::wstring getProductVersion() {
    static Guarded<std::wstring> cached;
    if (std::wstring version = cached.get(); !version.empty())
        return version;
    std::wstring version = getVersionString(L"ProductVersion");
    cached.set(version);
    return version;
}

}  // namespace ResourceHelper
}  // namespace vantix
