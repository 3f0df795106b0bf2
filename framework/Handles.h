// Move-only owners for the handles that Windows gives out.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace vantix {

template <class Handle, class Closer>
using Unique = std::unique_ptr<std::remove_pointer_t<Handle>, Closer>;

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
    void operator()(HFONT font) const { DeleteObject(font); }
    void operator()(HBRUSH brush) const { DeleteObject(brush); }
    void operator()(HPEN pen) const { DeleteObject(pen); }
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
    void operator()(HDC memoryDc) const { DeleteDC(memoryDc); }
    void operator()(HICON icon) const { DestroyIcon(icon); }
    void operator()(HMENU menu) const { DestroyMenu(menu); }
    void operator()(HMODULE module) const { FreeLibrary(module); }
    void operator()(HKEY key) const { RegCloseKey(key); }
    void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); }
};

using UniqueHandle = Unique<HANDLE, HandleCloser>;
using UniqueFont = Unique<HFONT, HandleCloser>;
using UniqueBrush = Unique<HBRUSH, HandleCloser>;
using UniquePen = Unique<HPEN, HandleCloser>;
using UniqueBitmap = Unique<HBITMAP, HandleCloser>;
using UniqueMemoryDC = Unique<HDC, HandleCloser>;
using UniqueIcon = Unique<HICON, HandleCloser>;  // never for an icon loaded with LR_SHARED
using UniqueMenu = Unique<HMENU, HandleCloser>;
using UniqueModule = Unique<HMODULE, HandleCloser>;
using UniqueKey = Unique<HKEY, HandleCloser>;
using UniqueHook = Unique<HHOOK, HandleCloser>;

// For the calls that report failure as INVALID_HANDLE_VALUE.
inline UniqueHandle adoptHandle(HANDLE handle) {
    return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// Lets an owner receive an out-parameter: `OpenProcessToken(process, access, Out(token))`. The
// owner has the handle once the full expression has ended.
template <class Owner>
class Out {
public:
    explicit Out(Owner& owner) : owner_(owner) {}
    Out(const Out&) = delete;
    Out& operator=(const Out&) = delete;
    ~Out() { owner_.reset(handle_); }

    operator typename Owner::pointer *() { return &handle_; }

private:
    Owner& owner_;
    typename Owner::pointer handle_ = nullptr;
};

}  // namespace vantix
