#include "native/text/ResourceFontLoaders.h"

#include <cstring>
#include <span>
#include <vector>

#include "framework/Application.h"
#include "framework/Guard.h"
#include "support/FileUtils.h"

namespace vantix {
namespace {

class ResourceFontFileStream final : public ComObject<IDWriteFontFileStream> {
public:
    ResourceFontFileStream(std::span<const std::byte> bytes,
                           std::shared_ptr<const UniqueModule> module)
        : bytes_(bytes), module_(std::move(module)) {}

    STDMETHODIMP ReadFileFragment(const void** fragment, UINT64 offset, UINT64 size,
                                  void** context) override {
        const bool inside = offset <= bytes_.size() && size <= bytes_.size() - offset;
        *fragment = inside ? bytes_.data() + offset : nullptr;
        *context = nullptr;
        return inside ? S_OK : E_FAIL;
    }

    STDMETHODIMP_(void) ReleaseFileFragment(void*) override {}

    STDMETHODIMP GetFileSize(UINT64* size) override {
        *size = bytes_.size();
        return S_OK;
    }

    STDMETHODIMP GetLastWriteTime(UINT64* time) override {
        *time = 0;
        return E_NOTIMPL;
    }

private:
    std::span<const std::byte> bytes_;
    std::shared_ptr<const UniqueModule> module_;  // keeps the bytes mapped
};

class ResourceFontFileEnumerator final : public ComObject<IDWriteFontFileEnumerator> {
public:
    ResourceFontFileEnumerator(IDWriteFactory* factory, IDWriteFontFileLoader* fileLoader,
                               std::span<const UINT32> ids)
        : factory_(factory), fileLoader_(fileLoader), ids_(ids.begin(), ids.end()) {}

    STDMETHODIMP MoveNext(BOOL* hasCurrent) override {
        *hasCurrent = FALSE;
        current_.Reset();
        if (next_ == ids_.size())
            return S_OK;
        const HRESULT result = factory_->CreateCustomFontFileReference(
            &ids_[next_], sizeof(UINT32), fileLoader_.Get(), &current_);
        if (SUCCEEDED(result)) {
            *hasCurrent = TRUE;
            ++next_;
        }
        return result;
    }

    STDMETHODIMP GetCurrentFontFile(IDWriteFontFile** file) override {
        *file = ComPtr(current_).Detach();
        return *file ? S_OK : E_FAIL;
    }

private:
    ComPtr<IDWriteFactory> factory_;
    ComPtr<IDWriteFontFileLoader> fileLoader_;
    ComPtr<IDWriteFontFile> current_;
    std::vector<UINT32> ids_;
    std::size_t next_ = 0;
};

// As data: none of its code runs.
UniqueModule mapInstalledApplet() {
    std::wstring path = FileUtils::GetInstallDirectory();
    if (!FileUtils::AppendPath(path, L"QLN\\Vantix.dll"))
        return nullptr;
    return UniqueModule(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
}

std::span<const std::byte> fontBytes(HMODULE module, UINT32 id) {
    if (!module || !IS_INTRESOURCE(id))
        return {};
    return resourceBytes(module, MAKEINTRESOURCEW(id), RT_FONT);
}

}  // namespace

ResourceFontFileLoader::ResourceFontFileLoader()
    : installed_(std::make_shared<UniqueModule>(mapInstalledApplet())) {}

STDMETHODIMP ResourceFontFileLoader::CreateStreamFromKey(const void* key, UINT32 keySize,
                                                         IDWriteFontFileStream** stream) {
    *stream = nullptr;
    UINT32 id = 0;
    if (keySize != sizeof id)
        return E_INVALIDARG;
    std::memcpy(&id, key, sizeof id);

    auto bytes = fontBytes(installed_->get(), id);
    if (bytes.empty())
        bytes = fontBytes(moduleHandle, id);
    if (bytes.empty())
        return E_FAIL;
    return noThrow(E_OUTOFMEMORY, [&] {
        *stream = makeComObject<ResourceFontFileStream>(bytes, installed_).Detach();
        return S_OK;
    });
}

STDMETHODIMP ResourceFontCollectionLoader::CreateEnumeratorFromKey(
    IDWriteFactory* factory, const void* key, UINT32 keySize,
    IDWriteFontFileEnumerator** enumerator) {
    *enumerator = nullptr;
    if (keySize % sizeof(UINT32) != 0)
        return E_INVALIDARG;
    const std::span ids(static_cast<const UINT32*>(key), keySize / sizeof(UINT32));
    return noThrow(E_OUTOFMEMORY, [&] {
        *enumerator =
            makeComObject<ResourceFontFileEnumerator>(factory, fileLoader_.Get(), ids).Detach();
        return S_OK;
    });
}

}  // namespace vantix
