/*
 * Supplies reference counting and interface lookup for the COM objects. An object starts with no
 * references, the ComPtr that makeComObject returns takes the first, and the Release that brings
 * the count to 0 deletes it. It therefore has to live on the heap.
 */
#pragma once

#include <windows.h>

#include <unknwn.h>
#include <wrl/client.h>

#include <atomic>
#include <utility>

namespace vantix {

using Microsoft::WRL::ComPtr;

// IUnknown for an object with one interface. `Bases` are the interfaces that this one extends.
template <class Interface, class... Bases>
class ComObject : public Interface {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    STDMETHODIMP QueryInterface(REFIID id, void** object) override {
        // Bases must be listed by hand, or a request for an inherited interface is refused.
        const bool known = id == __uuidof(IUnknown) || id == __uuidof(Interface) ||
                           (... || (id == __uuidof(Bases)));
        *object = known ? static_cast<Interface*>(this) : nullptr;
        if (!known)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }

    STDMETHODIMP_(ULONG) Release() override {
        // Kept in a local, since the member is gone after the delete.
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

private:
    std::atomic<ULONG> references_ = 0;
};

template <class Object, class... Arguments>
ComPtr<Object> makeComObject(Arguments&&... arguments) {
    return new Object(std::forward<Arguments>(arguments)...);
}

}  // namespace vantix
