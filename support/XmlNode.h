#pragma once

#include <windows.h>

#include <msxml2.h>
#include <wrl/client.h>

#include <memory>
#include <utility>

namespace vantix {

// COM on one thread, started because an XMLParser found it missing.
class ComApartment;

// A DOM interface pointer; null means none. It keeps COM running for as long as it lives, so that
// it may outlive its parser. It stays on the thread that made it.
template <class Interface>
class DomPtr {
public:
    DomPtr() = default;
    DomPtr(Microsoft::WRL::ComPtr<Interface> pointer, std::shared_ptr<ComApartment> apartment)
        : apartment_(std::move(apartment)), pointer_(std::move(pointer)) {}
    template <class Derived>
    DomPtr(const DomPtr<Derived>& other) : apartment_(other.apartment()), pointer_(other.get()) {}

    DomPtr(const DomPtr&) = default;
    DomPtr& operator=(DomPtr other) {
        // The old pair is destroyed with `other`, the pointer first.
        apartment_.swap(other.apartment_);
        pointer_.Swap(other.pointer_);
        return *this;
    }

    explicit operator bool() const { return get() != nullptr; }
    Interface* get() const { return pointer_.Get(); }
    Interface* operator->() const { return get(); }
    const std::shared_ptr<ComApartment>& apartment() const { return apartment_; }

private:
    std::shared_ptr<ComApartment> apartment_;
    Microsoft::WRL::ComPtr<Interface> pointer_;
};

using XmlNode = DomPtr<IXMLDOMNode>;
using XmlElement = DomPtr<IXMLDOMElement>;
using XmlNodeList = DomPtr<IXMLDOMNodeList>;

}  // namespace vantix
